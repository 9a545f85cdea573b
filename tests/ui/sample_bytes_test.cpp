// The sample's 8-bit form under the C locale and under a UTF-8 locale.
#include "ui/sample_bytes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{

class LocaleScope
{
public:
    explicit LocaleScope(const char* name) : m_previous(std::setlocale(LC_CTYPE, nullptr))
    {
        m_active = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    bool Active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

std::string Bytes(const wxString& sample)
{
    const wxCharBuffer bytes = SampleToBytes(sample);
    EXPECT_NE(bytes.data(), nullptr);
    return bytes.data();
}

} // namespace

TEST(SampleBytes, CLocaleDropsOnlyWhatItCannotHold)
{
    LocaleScope locale("C");
    ASSERT_TRUE(locale.Active());
    EXPECT_EQ(Bytes("plain ASCII\nline"), "plain ASCII\nline");
    EXPECT_EQ(Bytes(""), "");
    EXPECT_EQ(Bytes(wxString::FromUTF8("caf\xc3\xa9 \xe2\x80\x9cok\xe2\x80\x9d")), "caf ok");
    EXPECT_EQ(Bytes(wxString::FromUTF8("\xe4\xb8\xad\xf0\x9f\x98\x80")), "");
}

// Characters outside ASCII end up outside the alphabet either way, so the
// model learns the same from both forms.
TEST(SampleBytes, UTF8LocaleKeepsEveryCharacter)
{
    LocaleScope locale("C.UTF-8");
    ASSERT_TRUE(locale.Active());
    EXPECT_EQ(Bytes(wxString::FromUTF8("caf\xc3\xa9 ok")), "caf\xc3\xa9 ok");
}
