// Which language the user asks for, read as GNU gettext reads it, and which
// catalogue answers it.
#include "app/user_locale.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <clocale>
#include <string>

namespace
{

#ifndef __WINDOWS__
wxString Joined(const wxArrayString& languages)
{
    return wxJoin(languages, ':');
}

// Sets the four variables gettext reads, and the messages locale from them
// as a program's start does, for one scope.
class LanguageEnvironment
{
public:
    LanguageEnvironment(const char* all, const char* messages, const char* lang,
                        const char* language)
        : m_previous(std::setlocale(LC_MESSAGES, nullptr))
    {
        for (const char* name : NAMES)
        {
            wxString value;
            m_had[Index(name)] = wxGetEnv(name, &value);
            m_values[Index(name)] = value;
        }
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
        Set("LANGUAGE", language);
        // A locale that is not there leaves the C locale, as at start.
        std::setlocale(LC_MESSAGES, "C");
        std::setlocale(LC_MESSAGES, "");
    }
    ~LanguageEnvironment()
    {
        for (const char* name : NAMES)
        {
            if (m_had[Index(name)])
                wxSetEnv(name, m_values[Index(name)]);
            else
                wxUnsetEnv(name);
        }
        std::setlocale(LC_MESSAGES, m_previous.c_str());
    }
    LanguageEnvironment(const LanguageEnvironment&) = delete;
    LanguageEnvironment& operator=(const LanguageEnvironment&) = delete;

private:
    static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    static std::size_t Index(const char* name)
    {
        for (std::size_t at = 0; at < 4; ++at)
            if (std::string(NAMES[at]) == name)
                return at;
        return 0;
    }
    static void Set(const char* name, const char* value)
    {
        if (value)
            wxSetEnv(name, value);
        else
            wxUnsetEnv(name);
    }

    std::string m_previous;
    bool m_had[4] = {};
    wxString m_values[4];
};

TEST(UserLocale, ReadsTheLanguagesAsGettextDoes)
{
    const struct
    {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, "de_DE"},
        {nullptr, nullptr, "de_DE.UTF-8", "", "de_DE"},
        {nullptr, nullptr, "de_DE.UTF-8", "fr:pt_BR", "fr:pt_BR"},
        {nullptr, nullptr, "de_DE.ISO-8859-1", nullptr, "de_DE"},
        {"ja_JP.UTF-8", "tr_TR.UTF-8", "de_DE.UTF-8", nullptr, "ja_JP"},
        {nullptr, "tr_TR.UTF-8", "de_DE.UTF-8", nullptr, "tr_TR"},
        {nullptr, nullptr, "C.UTF-8", "ar", "ar"},
        // The C locale translates nothing, whatever LANGUAGE says.
        {nullptr, nullptr, "C", "fr", ""},
        {nullptr, nullptr, nullptr, "fr", ""},
        {nullptr, nullptr, "POSIX", "fr", ""},
        // Nor does a locale the system does not have.
        {nullptr, nullptr, "xx_YY.UTF-8", "fr", ""},
    };
    for (const auto& c : cases)
    {
        LanguageEnvironment environment(c.all, c.messages, c.lang, c.language);
        EXPECT_EQ(Joined(UserLocale::PreferredLanguages()), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-") << " " << (c.language ? c.language : "-");
    }
}
#endif

TEST(UserLocale, ChoosesTheFirstLanguageWithACatalogue)
{
    const wxArrayString available = wxSplit("ar:de:pt_BR:zh_CN", ':');
    const struct
    {
        const char* preferred;
        const char* expected;
    } cases[] = {
        {"de_DE", "de"},      // the country's catalogue, or else the language's
        {"de_AT:fr", "de"},
        {"fr:pt_BR", "pt_BR"}, // French has none: the next one asked for
        {"pt", ""},           // Brazilian Portuguese is not Portuguese
        {"pt_PT", ""},
        {"zh_TW", ""},
        {"zh_CN", "zh_CN"},
        {"ar_EG", "ar"},
        {"", ""},
    };
    // Windows lists its resources' names in lower case.
    EXPECT_EQ(UserLocale::ChooseLanguage(wxSplit("pt_BR", ':'), wxSplit("de:pt_br", ':')), "pt_BR");
    for (const auto& c : cases)
    {
        const wxArrayString preferred =
            *c.preferred ? wxSplit(c.preferred, ':') : wxArrayString();
        EXPECT_EQ(UserLocale::ChooseLanguage(preferred, available), c.expected) << c.preferred;
    }
}

TEST(UserLocale, NamesCataloguesAsTheirFolders)
{
    EXPECT_EQ(UserLocale::CatalogueName("de_DE.UTF-8"), "de_DE");
    EXPECT_EQ(UserLocale::CatalogueName("de_DE@euro"), "de_DE");
    EXPECT_EQ(UserLocale::CatalogueName("de_DE.ISO-8859-15@euro"), "de_DE");
    EXPECT_EQ(UserLocale::CatalogueName("pt-BR"), "pt_BR");
    EXPECT_EQ(UserLocale::CatalogueName("ar"), "ar");
    EXPECT_EQ(UserLocale::CatalogueName("C"), "");
    EXPECT_EQ(UserLocale::CatalogueName("C.UTF-8"), "");
    EXPECT_EQ(UserLocale::CatalogueName("POSIX"), "");
}

TEST(UserLocale, ArabicIsWrittenRightToLeft)
{
    EXPECT_EQ(UserLocale::DirectionOf("ar"), wxLayout_RightToLeft);
    EXPECT_EQ(UserLocale::DirectionOf("de"), wxLayout_LeftToRight);
    EXPECT_EQ(UserLocale::DirectionOf(""), wxLayout_Default);
}

} // namespace
