// Puts Parrotine into the user's language: the C library's locale before the
// toolkit starts, then Parrotine's message catalogue.
#ifndef PARROTINE_APP_USER_LOCALE_H
#define PARROTINE_APP_USER_LOCALE_H

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/string.h>

// Nothing that reads the sample or writes an output asks the locale: the
// sample's 8-bit form, the file reader's choice of encoding and the word
// count's digits are the same under every locale, so the outputs are too.
class UserLocale
{
public:
    // Before the toolkit starts: GTK reads its own translations, its key
    // names and the window's direction from the C library's locale as it
    // starts, and the toolkit keeps it from setting that locale itself.
    // Numbers stay in the C locale's form.
    static void SetFromEnvironment();

    // Before the first window: the catalogue of the first language the user
    // asks for that Parrotine has a catalogue of; none, and so English
    // throughout, when there is no such language. It holds the toolkit's
    // own words that Parrotine's windows show too. Returns the language
    // loaded, empty for English.
    static wxString LoadCatalogues();

    // The languages the user asks for, most wanted first: on Linux as GNU
    // gettext reads them (LANGUAGE, unless the messages locale is C, then
    // that locale, from LC_ALL, LC_MESSAGES or LANG); on Windows the
    // display languages. Each as a catalogue's folder is named ("pt_BR").
    static wxArrayString PreferredLanguages();

    // The first of the preferred languages that is among the available
    // ones, itself or its language without the country; empty if none.
    static wxString ChooseLanguage(const wxArrayString& preferred, const wxArrayString& available);

    // The catalogue folder's name for a locale or language tag: "de_DE" for
    // "de_DE.UTF-8", "de_DE@euro" and "de-DE"; empty for C and POSIX.
    static wxString CatalogueName(const wxString& locale);

    // Right to left for a language written that way, such as Arabic; the
    // default for none or one the platform does not know.
    static wxLayoutDirection DirectionOf(const wxString& language);
};

#endif // PARROTINE_APP_USER_LOCALE_H
