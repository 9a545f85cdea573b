// A keyboard and a pointer for tests on a wlroots compositor: one virtual
// device of each that lives as long as this program, driven by lines on
// standard input.
//   move X Y       puts the pointer at X,Y of the output layout
//   press          presses the left button
//   release        lets it go
//   keys K...      presses and lets go each combination in turn, keys
//                  named as X names them and joined by +: ctrl+a, Tab,
//                  shift+Tab, Escape, space
//   type TEXT      types the text, a key for each character
// After each line the compositor has handled the command when "done" is
// printed, so a script can wait for that line before its next step. The
// keyboard has the US layout, and the same keymap all along: a device that
// came and went for each command would make the compositor take the
// keyboard from the window and give it back every time. Usage:
//   virtual_input LAYOUT_WIDTH LAYOUT_HEIGHT
#include "virtual_keyboard_protocol.h"
#include "virtual_pointer_protocol.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr std::uint32_t LEFT_BUTTON = 0x110;    // BTN_LEFT of linux/input-event-codes.h
constexpr std::uint32_t EVDEV_OFFSET = 8;       // XKB key codes are evdev codes plus 8

struct Globals
{
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t /*version*/)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void OnGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener REGISTRY_LISTENER = {OnGlobal, OnGlobalRemove};

// Each event's time, a millisecond after the one before at least, as a
// hand's are: GTK began no drag on a move stamped with its press's
// millisecond, and commands here often follow within one.
std::uint32_t Milliseconds()
{
    static std::uint32_t last = 0;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto milliseconds = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    last = milliseconds > last ? milliseconds : last + 1;
    return last;
}

// Where a key symbol is on the keyboard: its key and whether shift is held.
struct KeyPlace
{
    xkb_keycode_t key = XKB_KEYCODE_INVALID;
    bool shifted = false;
};

class Keyboard
{
public:
    Keyboard(zwp_virtual_keyboard_v1* device, xkb_keymap* keymap)
        : m_device(device), m_keymap(keymap), m_state(xkb_state_new(keymap))
    {
        char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        const std::size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) {
            std::cerr << "virtual_input: cannot hand over the keymap\n";
            std::exit(1);
        }
        std::free(text);
        zwp_virtual_keyboard_v1_keymap(m_device, XKB_KEYMAP_FORMAT_TEXT_V1, fd,
                                       static_cast<std::uint32_t>(size));
        close(fd);
    }

    KeyPlace Find(xkb_keysym_t symbol) const
    {
        KeyPlace place;
        for (xkb_keycode_t key = xkb_keymap_min_keycode(m_keymap);
             key <= xkb_keymap_max_keycode(m_keymap) && place.key == XKB_KEYCODE_INVALID; ++key) {
            for (xkb_level_index_t level = 0; level < 2; ++level) {
                const xkb_keysym_t* symbols = nullptr;
                const int count = xkb_keymap_key_get_syms_by_level(m_keymap, key, 0, level, &symbols);
                if (count == 1 && symbols[0] == symbol) {
                    place.key = key;
                    place.shifted = level == 1;
                    break;
                }
            }
        }
        return place;
    }

    KeyPlace Find(const std::string& name) const
    {
        const std::string x11Name = name == "ctrl" ? "Control_L"
                                    : name == "shift" ? "Shift_L"
                                    : name == "alt" ? "Alt_L" : name;
        return Find(xkb_keysym_from_name(x11Name.c_str(), XKB_KEYSYM_NO_FLAGS));
    }

    void Send(xkb_keycode_t key, bool down)
    {
        zwp_virtual_keyboard_v1_key(m_device, Milliseconds(), key - EVDEV_OFFSET,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                         : WL_KEYBOARD_KEY_STATE_RELEASED);
        xkb_state_update_key(m_state, key, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(
            m_device, xkb_state_serialize_mods(m_state, XKB_STATE_MODS_DEPRESSED),
            xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LATCHED),
            xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LOCKED),
            xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE));
    }

    // Presses the keys in order and lets them go in reverse; false when one
    // of them is not on the keyboard.
    bool Chord(std::vector<KeyPlace> keys)
    {
        if (keys.back().shifted)
            keys.insert(keys.end() - 1, Find(XKB_KEY_Shift_L));
        for (const KeyPlace& place : keys)
            if (place.key == XKB_KEYCODE_INVALID)
                return false;
        for (const KeyPlace& place : keys)
            Send(place.key, true);
        for (auto place = keys.rbegin(); place != keys.rend(); ++place)
            Send(place->key, false);
        return true;
    }

    bool Combination(const std::string& text)
    {
        std::vector<KeyPlace> keys;
        std::istringstream parts(text);
        std::string part;
        while (std::getline(parts, part, '+'))
            keys.push_back(Find(part));
        return !keys.empty() && Chord(keys);
    }

    bool Type(const std::string& text)
    {
        for (const char character : text) {
            const auto code = static_cast<unsigned char>(character);
            if (code >= 0x80)
                return false; // the tests type ASCII only
            const xkb_keysym_t symbol = code == '\n' ? XKB_KEY_Return : xkb_utf32_to_keysym(code);
            if (!Chord({Find(symbol)}))
                return false;
        }
        return true;
    }

private:
    zwp_virtual_keyboard_v1* m_device;
    xkb_keymap* m_keymap;
    xkb_state* m_state;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: virtual_input LAYOUT_WIDTH LAYOUT_HEIGHT\n";
        return 2;
    }
    const auto width = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const auto height = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));

    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::cerr << "virtual_input: no Wayland display\n";
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &REGISTRY_LISTENER, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.pointers || !globals.keyboards) {
        std::cerr << "virtual_input: the compositor offers no seat, virtual pointers or keyboards\n";
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS)
                                 : nullptr;
    if (!keymap) {
        std::cerr << "virtual_input: no US keymap\n";
        return 1;
    }
    Keyboard keyboard(
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat),
        keymap);
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        bool understood = true;
        if (command == "move") {
            std::uint32_t x = 0;
            std::uint32_t y = 0;
            words >> x >> y;
            zwlr_virtual_pointer_v1_motion_absolute(pointer, Milliseconds(), x, y, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "press" || command == "release") {
            zwlr_virtual_pointer_v1_button(pointer, Milliseconds(), LEFT_BUTTON,
                                           command == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                              : WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "keys") {
            std::string combination;
            while (understood && words >> combination)
                understood = keyboard.Combination(combination);
        } else if (command == "type") {
            understood = keyboard.Type(line.size() > 5 ? line.substr(5) : std::string());
        } else {
            understood = false;
        }
        if (!understood) {
            std::cerr << "virtual_input: cannot do: " << line << '\n';
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "virtual_input: the compositor went away\n";
            return 1;
        }
        std::cout << "done" << std::endl;
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
