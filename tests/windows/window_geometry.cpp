// Prints the geometry of a top-level window and its controls, in the
// screen's own pixels, as one JSON object:
//
//   window_geometry.exe TITLE
//
//   {"dpi": 144, "window": [x, y, width, height], "client": [width, height],
//    "controls": [{"id": 10003, "class": "Edit", "text": "...",
//                  "rect": [x, y, width, height], "text_size": [w, h]}, ...]}
//
// text_size, for labels only ("Static"), is what the label's text takes in
// the dialog font at the window's DPI: a label narrower than that is cut off. The program
// declares itself per-monitor DPI aware first, so Windows gives it the
// coordinates as they are on the screen rather than scaled to 96 DPI.
// Exits with 1 when no window has that title.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace
{

// Looked up at run time: Windows before 10 has neither.
template <class Function>
Function* User32Function(const char* name)
{
    return reinterpret_cast<Function*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

void BecomePerMonitorAware()
{
    using SetAwarenessContext = BOOL WINAPI(HANDLE);
    auto* set = User32Function<SetAwarenessContext>("SetProcessDpiAwarenessContext");
    const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
    if (!set || !set(perMonitorV2))
        SetProcessDPIAware();
}

UINT WindowDpi(HWND window)
{
    using DpiForWindow = UINT WINAPI(HWND);
    if (auto* dpiFor = User32Function<DpiForWindow>("GetDpiForWindow"))
        return dpiFor(window);
    HDC screen = GetDC(NULL);
    UINT dpi = (UINT)GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    return dpi;
}

// Writes text as a JSON string in UTF-8.
void PrintString(const wchar_t* text)
{
    char utf8[1024];
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::putchar('"');
    for (int i = 0; i < length - 1; ++i)
    {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '"' || c == '\\')
            std::printf("\\%c", c);
        else if (c < 0x20)
            std::printf("\\u%04x", c);
        else
            std::putchar(c);
    }
    std::putchar('"');
}

void PrintRect(const RECT& rect)
{
    std::printf("[%ld, %ld, %ld, %ld]", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
}

// The size the label's text takes in the message font that Windows gives
// dialogs at the window's DPI, the font the toolkit gives every control. (A
// label's own font cannot be asked for from another process.)
SIZE TextSize(const wchar_t* text, UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using MetricsForDpi = BOOL WINAPI(UINT, UINT, void*, UINT, UINT);
    auto* forDpi = User32Function<MetricsForDpi>("SystemParametersInfoForDpi");
    if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    return size;
}

int controlCount = 0;

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    wchar_t className[64], text[512];
    GetClassNameW(control, className, 64);
    GetWindowTextW(control, text, 512);
    RECT rect;
    GetWindowRect(control, &rect);

    std::printf("%s\n    {\"id\": %d, \"class\": ", controlCount++ ? "," : "",
                GetDlgCtrlID(control));
    PrintString(className);
    std::printf(", \"text\": ");
    PrintString(text);
    std::printf(", \"rect\": ");
    PrintRect(rect);
    if (_wcsicmp(className, L"Static") == 0)
    {
        const SIZE size = TextSize(text, WindowDpi(control));
        std::printf(", \"text_size\": [%ld, %ld]", size.cx, size.cy);
    }
    std::printf("}");
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: window_geometry.exe TITLE\n", stderr);
        return 2;
    }
    BecomePerMonitorAware();
    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window)
    {
        std::fputs("no window with that title\n", stderr);
        return 1;
    }
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    std::printf("{\"dpi\": %u, \"window\": ", WindowDpi(window));
    PrintRect(frame);
    std::printf(", \"client\": [%ld, %ld], \"controls\": [", client.right, client.bottom);
    EnumChildWindows(window, PrintControl, 0);
    std::printf("\n]}\n");
    return 0;
}
