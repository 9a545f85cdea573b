// Puts Parrotine into the user's language: the C library's locale before the
// toolkit starts, then Parrotine's message catalogue.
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

#ifndef __WINDOWS__
// Where Parrotine's catalogues are on Linux: beside the program in the build
// tree, and in the system's locale folder once installed, where the
// toolkit's are too.
wxArrayString CatalogueFolders()
{
    const wxString programFolder =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    wxArrayString folders;
    folders.Add(programFolder + "/locale");
    folders.Add(programFolder + "/" PARROTINE_INSTALLED_LOCALE_DIR);
    return folders;
}

bool HasCatalogueIn(const wxArrayString& folders, const wxString& language)
{
    for (const wxString& folder : folders)
        if (wxFileName::FileExists(folder + "/" + language + "/LC_MESSAGES/parrotine.mo"))
            return true;
    return false;
}
#endif

// On Windows Parrotine's catalogues are resources of the program file
// itself, so it runs from any folder as one file.
void UseCatalogueLocations(wxTranslations& translations)
{
#ifdef __WINDOWS__
    translations.SetLoader(new wxResourceTranslationsLoader);
#else
    wxUnusedVar(translations);
    for (const wxString& folder : CatalogueFolders())
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
#endif
}

// Those of the preferred languages, or their languages without the country,
// that Parrotine has a catalogue of. On Linux each is looked for by name:
// the toolkit's own list would read every folder of the system's locale
// folder, some 3 % of start-up.
wxArrayString AvailableLanguages(const wxTranslations& translations,
                                 const wxArrayString& preferred)
{
#ifdef __WINDOWS__
    wxUnusedVar(preferred);
    return translations.GetAvailableTranslations("parrotine");
#else
    wxUnusedVar(translations);
    const wxArrayString folders = CatalogueFolders();
    wxArrayString available;
    for (const wxString& language : preferred)
    {
        if (HasCatalogueIn(folders, language))
            available.Add(language);
        const wxString alone = language.BeforeFirst('_');
        if (alone != language && HasCatalogueIn(folders, alone))
            available.Add(alone);
    }
    return available;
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
    const wxArrayString preferred = PreferredLanguages();
    if (preferred.empty())
        return wxString();
    const wxString language =
        ChooseLanguage(preferred, AvailableLanguages(*translations, preferred));
    if (language.empty())
        return language;
    translations->SetLanguage(language);
    // Only Parrotine's catalogue: the toolkit's own words that reach its
    // windows, the About box and message boxes' on Windows among them, are
    // in it too (po/toolkit_messages.cpp), and the platform draws the rest
    // in its own words. Reading the toolkit's 2,000 messages would be some
    // 3 to 6 % of start-up.
    //
    // The messages' own language, English, goes unnamed: naming it has the
    // toolkit build its table of every language it knows, only to learn
    // that a catalogue known to be there is not English.
    translations->AddCatalog("parrotine", wxLANGUAGE_UNKNOWN);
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
    if (language.empty())
        return wxLayout_Default;
#ifdef __WINDOWS__
    // Asked of Windows, by the language's own name: the toolkit would build
    // its table of every language it knows to answer.
    wxString tag = language;
    tag.Replace("_", "-");
    DWORD layout = 0;
    if (!GetLocaleInfoEx(tag.wc_str(), LOCALE_IREADINGLAYOUT | LOCALE_RETURN_NUMBER,
                         reinterpret_cast<LPWSTR>(&layout), sizeof(layout) / sizeof(wchar_t)))
        return wxLayout_Default;
    // 2 and 3 are the vertical layouts, whose lines run left to right
    // when set horizontally.
    return layout == 1 ? wxLayout_RightToLeft : wxLayout_LeftToRight;
#else
    const wxLanguageInfo* info = wxUILocale::FindLanguageInfo(language);
    return info ? info->LayoutDirection : wxLayout_Default;
#endif
}
