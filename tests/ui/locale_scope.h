// Switches the locale for one scope: the C library's character type, and
// the environment's, where the user's own encoding is read from.
#ifndef PARROTINE_TESTS_UI_LOCALE_SCOPE_H
#define PARROTINE_TESTS_UI_LOCALE_SCOPE_H

#include <wx/utils.h>

#include <clocale>
#include <string>

class LocaleScope
{
public:
    explicit LocaleScope(const char* name) : m_previous(std::setlocale(LC_CTYPE, nullptr))
    {
        m_hadEnvironment = wxGetEnv("LC_ALL", &m_previousEnvironment);
        wxSetEnv("LC_ALL", name);
        m_active = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~LocaleScope()
    {
        std::setlocale(LC_CTYPE, m_previous.c_str());
        if (m_hadEnvironment)
            wxSetEnv("LC_ALL", m_previousEnvironment);
        else
            wxUnsetEnv("LC_ALL");
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    bool Active() const { return m_active; }

private:
    std::string m_previous;
    wxString m_previousEnvironment;
    bool m_hadEnvironment = false;
    bool m_active = false;
};

#endif // PARROTINE_TESTS_UI_LOCALE_SCOPE_H
