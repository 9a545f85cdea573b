// Text in other languages for the benchmarks: the translations of GLib's
// and GTK's messages that every system with the toolkit carries, alone,
// mixed line by line, and repeated to the size asked for.
#ifndef PARROTINE_BENCH_TRANSLATED_SAMPLE_H
#define PARROTINE_BENCH_TRANSLATED_SAMPLE_H

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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

// The translations of GLib's and GTK's messages into a language, a folder
// of /usr/share/locale such as "ru" or "zh_CN", once each.
inline std::string Translations(const std::string& language)
{
    std::string text;
    for (const char* catalogue : {"glib20", "gtk30", "gtk30-properties"})
        text += CatalogueTranslations("/usr/share/locale/" + language + "/LC_MESSAGES/" + catalogue + ".mo");
    return text;
}

// The languages whose translations the All characters benchmarks train
// on, a script each, and mixed line by line as one page.
inline const std::vector<std::string> BENCHMARK_LANGUAGES = {"ru", "el", "zh_CN", "ja"};

// Lines of the languages' translations in turn, one of each, as a page
// that quotes several scripts.
inline std::string MixedTranslations(const std::vector<std::string>& languages)
{
    std::vector<std::istringstream> texts;
    for (const std::string& language : languages)
        texts.emplace_back(Translations(language));
    std::string mixed, line;
    for (bool any = true; any;)
    {
        any = false;
        for (std::istringstream& text : texts)
            if (std::getline(text, line))
            {
                mixed += line + '\n';
                any = true;
            }
    }
    return mixed;
}

// UTF-8 text repeated to at most size bytes, ending on a whole character.
inline std::string RepeatedTo(const std::string& text, std::size_t size)
{
    std::string sample;
    while (!text.empty() && sample.size() < size)
        sample.append(text, 0, size - sample.size());
    while (!sample.empty() && (static_cast<unsigned char>(sample.back()) & 0xC0) == 0x80)
        sample.pop_back();
    if (!sample.empty() && static_cast<unsigned char>(sample.back()) >= 0xC0)
        sample.pop_back();
    return sample;
}

inline std::string TranslatedSample(const std::string& language, std::size_t size)
{
    return RepeatedTo(Translations(language), size);
}

#endif // PARROTINE_BENCH_TRANSLATED_SAMPLE_H
