// Text in other languages for the benchmarks: the translations of GLib's
// and GTK's messages that every system with the toolkit carries, repeated
// to the size asked for.
#ifndef PARROTINE_BENCH_TRANSLATED_SAMPLE_H
#define PARROTINE_BENCH_TRANSLATED_SAMPLE_H

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

// The translated texts of a gettext catalogue (.mo), one a line, in UTF-8.
inline std::string CatalogueTranslations(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string mo((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto word = [&mo](std::size_t at) {
        std::uint32_t value = 0;
        if (at + 4 <= mo.size())
            std::memcpy(&value, mo.data() + at, 4); // the catalogues are little-endian here
        return std::size_t(value);
    };
    std::string text;
    if (word(0) != 0x950412de)
        return text;
    const std::size_t count = word(8), translations = word(16);
    for (std::size_t i = 1; i < count; ++i) // the first is the catalogue's header
    {
        const std::size_t length = word(translations + 8 * i), offset = word(translations + 8 * i + 4);
        if (offset + length > mo.size())
            break;
        std::string message = mo.substr(offset, length);
        for (char& c : message)
            if (c == '\0') // between plural forms
                c = '\n';
        text += message + '\n';
    }
    return text;
}

// language is a folder of /usr/share/locale, such as "ru" or "zh_CN". The
// sample ends on a whole character.
inline std::string TranslatedSample(const std::string& language, std::size_t size)
{
    std::string text;
    for (const char* catalogue : {"glib20", "gtk30", "gtk30-properties"})
        text += CatalogueTranslations("/usr/share/locale/" + language + "/LC_MESSAGES/" + catalogue + ".mo");
    std::string sample;
    while (!text.empty() && sample.size() < size)
        sample.append(text, 0, size - sample.size());
    while (!sample.empty() && (static_cast<unsigned char>(sample.back()) & 0xC0) == 0x80)
        sample.pop_back();
    if (!sample.empty() && static_cast<unsigned char>(sample.back()) >= 0xC0)
        sample.pop_back();
    return sample;
}

#endif // PARROTINE_BENCH_TRANSLATED_SAMPLE_H
