// Puts Parrotine into the user's language: the C library's locale before the
// toolkit starts, then Parrotine's and the toolkit's message catalogues.
#include "user_locale.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/tokenzr.h>
#include <wx/translation.h>
#include <wx/uilocale.h>
#include <wx/utils.h>

#include <clocale>
#ifdef __WINDOWS__
#include <windows.h>

#include <cwchar>
#include <vector>
#endif

namespace
{

// On Windows the catalogues, Parrotine's and the toolkit's, are resources of
// the program file itself, so it runs from any folder as one file. On Linux
// they are looked for beside the program in the build tree and in the
// system's locale folder once installed, where the toolkit's are too.
void UseCatalogueLocations(wxTranslations& translations)
{
#ifdef __WINDOWS__
    translations.SetLoader(new wxResourceTranslationsLoader);
#else
    wxUnusedVar(translations);
    const wxString programFolder =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(programFolder + "/locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
        programFolder + "/" PARROTINE_INSTALLED_LOCALE_DIR);
#endif
}

bool HasLanguage(const wxArrayString& available, const wxString& language)
{
    // Windows gives resource names in lower case.
    return available.Index(language, false) != wxNOT_FOUND;
}

} // namespace

void UserLocale::SetFromEnvironment()
{
    wxUILocale::UseDefault();
    // The word count is shown and read in the C locale's digits, and no
    // number the program prints may take the user's decimal sign.
    std::setlocale(LC_NUMERIC, "C");
}

wxString UserLocale::LoadCatalogues()
{
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    UseCatalogueLocations(*translations);
    const wxString language =
        ChooseLanguage(PreferredLanguages(), translations->GetAvailableTranslations("parrotine"));
    // Without Parrotine's catalogue the toolkit's is left out too: a window
    // half in one language and half in another helps nobody.
    if (language.empty())
        return language;
    translations->SetLanguage(language);
    translations->AddStdCatalog();
    translations->AddCatalog("parrotine");
    return language;
}

wxArrayString UserLocale::PreferredLanguages()
{
    wxArrayString languages;
#ifdef __WINDOWS__
    // Asked of Windows itself: the toolkit's own list comes back empty
    // under Wine.
    ULONG count = 0;
    ULONG size = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0)
    {
        std::vector<wchar_t> names(size);
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size))
            for (const wchar_t* name = names.data(); *name; name += std::wcslen(name) + 1)
                languages.Add(CatalogueName(name));
    }
#else
    // As gettext: the locale actually set for messages decides whether
    // anything is translated; LANGUAGE, when set, then overrides it.
    const char* const messages = std::setlocale(LC_MESSAGES, nullptr);
    const wxString locale = messages ? messages : "C";
    if (locale == "C" || locale == "POSIX")
        return languages;
    wxString list;
    if (!wxGetEnv("LANGUAGE", &list) || list.empty())
        list = locale;
    for (const wxString& entry : wxStringTokenize(list, ":"))
        if (!CatalogueName(entry).empty())
            languages.Add(CatalogueName(entry));
#endif
    return languages;
}

wxString UserLocale::ChooseLanguage(const wxArrayString& preferred, const wxArrayString& available)
{
    for (const wxString& language : preferred)
    {
        if (HasLanguage(available, language))
            return language;
        const wxString alone = language.BeforeFirst('_');
        if (HasLanguage(available, alone))
            return alone;
    }
    return wxString();
}

wxString UserLocale::CatalogueName(const wxString& locale)
{
    wxString name = locale.BeforeFirst('.').BeforeFirst('@');
    name.Replace("-", "_");
    if (name == "C" || name == "POSIX")
        return wxString();
    return name;
}

wxLayoutDirection UserLocale::DirectionOf(const wxString& language)
{
    const wxLanguageInfo* info =
        language.empty() ? nullptr : wxUILocale::FindLanguageInfo(language);
    return info ? info->LayoutDirection : wxLayout_Default;
}
