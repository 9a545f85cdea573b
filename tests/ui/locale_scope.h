// Switches the C library's character type locale for one scope.
#ifndef PARROTINE_TESTS_UI_LOCALE_SCOPE_H
#define PARROTINE_TESTS_UI_LOCALE_SCOPE_H

#include <clocale>
#include <string>

class LocaleScope
{
public:
    explicit LocaleScope(const char* name) : m_previous(std::setlocale(LC_CTYPE, nullptr))
    {
        m_active = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    bool Active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

#endif // PARROTINE_TESTS_UI_LOCALE_SCOPE_H
