// Turns the sample in the input box into the Unicode characters the model
// for all characters learns.
#include "sample_code_points.h"

#include "text/normalization_check.h"
#include "text/sample_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#ifdef __WINDOWS__
#include <windows.h>
#else
#include <glib.h>
#endif

namespace
{

constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

constexpr bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// One bit per character of the Basic Multilingual Plane, where nearly every
// text's characters lie, so that the check reads one word per character.
using PlaneBits = std::array<std::uint64_t, 0x10000 / 64>;

constexpr PlaneBits MakeFirstPlaneBits()
{
    PlaneBits bits{};
    for (const CodePointRange& range : MAY_CHANGE_UNDER_NFC)
        for (char32_t c = range.first; c <= range.last && c <= 0xFFFF; ++c)
            bits[c / 64] |= std::uint64_t(1) << (c % 64);
    return bits;
}

constexpr PlaneBits FIRST_PLANE_MAY_CHANGE = MakeFirstPlaneBits();

bool MayChangeUnderNfc(char32_t c)
{
    if (c <= 0xFFFF)
        return (FIRST_PLANE_MAY_CHANGE[c / 64] >> (c % 64)) & 1;
    const auto* after = std::upper_bound(std::begin(MAY_CHANGE_UNDER_NFC), std::end(MAY_CHANGE_UNDER_NFC), c,
                                         [](char32_t value, const CodePointRange& range) {
                                             return value < range.first;
                                         });
    return after != std::begin(MAY_CHANGE_UNDER_NFC) && c <= std::prev(after)->last;
}

// Appends the NFC form of [begin, end), which holds no NUL, to out.
#ifdef __WINDOWS__
void AppendNormalized(const char32_t* begin, const char32_t* end, std::vector<char32_t>& out)
{
    std::wstring wide;
    wide.reserve(static_cast<std::size_t>(end - begin));
    for (const char32_t* at = begin; at != end; ++at)
    {
        char32_t c = *at;
        if (c > 0xFFFF)
        {
            c -= 0x10000;
            wide += static_cast<wchar_t>(0xD800 + (c >> 10));
            wide += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        }
        else
            wide += static_cast<wchar_t>(c);
    }
    // The first answer is an estimate; the system asks again when it was
    // short.
    std::wstring normalized;
    int size = NormalizeString(NormalizationC, wide.data(), static_cast<int>(wide.size()), nullptr, 0);
    for (int tries = 0; size > 0 && tries < 10; ++tries)
    {
        normalized.resize(static_cast<std::size_t>(size));
        size = NormalizeString(NormalizationC, wide.data(), static_cast<int>(wide.size()),
                               &normalized[0], size);
        if (size > 0)
        {
            normalized.resize(static_cast<std::size_t>(size));
            break;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
        size = -size;
    }
    if (size <= 0)
    {
        // Cannot happen for the valid text Convert hands over; the text
        // is then learned as it stands.
        out.insert(out.end(), begin, end);
        return;
    }
    for (std::size_t i = 0; i < normalized.size(); ++i)
    {
        const auto unit = static_cast<char32_t>(normalized[i]);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < normalized.size())
        {
            const auto low = static_cast<char32_t>(normalized[++i]);
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        }
        else
            out.push_back(unit);
    }
}
#else
void AppendNormalized(const char32_t* begin, const char32_t* end, std::vector<char32_t>& out)
{
    glong written = 0;
    gchar* utf8 = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(begin), static_cast<glong>(end - begin),
                                 nullptr, &written, nullptr);
    gchar* normalized = utf8 ? g_utf8_normalize(utf8, written, G_NORMALIZE_NFC) : nullptr;
    glong count = 0;
    gunichar* characters = normalized ? g_utf8_to_ucs4_fast(normalized, -1, &count) : nullptr;
    if (characters)
        out.insert(out.end(), characters, characters + count);
    else
        out.insert(out.end(), begin, end); // cannot happen for valid text
    g_free(characters);
    g_free(normalized);
    g_free(utf8);
}
#endif

} // namespace

bool QuickCheckNfc(const char32_t* text, std::size_t length)
{
    // A text none of whose characters may change under NFC, or combine with
    // a neighbour, is in NFC; anything else is normalised whole.
    return std::none_of(text, text + length, MayChangeUnderNfc);
}

void SampleCodePoints::Convert(const wxString& sample)
{
    // A buffer four times too large is given back, so that a small sample
    // after a book does not hold the book's memory.
    if (m_text.capacity() / 4 > sample.length() + 1)
        std::vector<char32_t>().swap(m_text);
    if (!CopyPlain(sample))
        CopyFolded(sample);
    if (!QuickCheckNfc(m_text.data(), m_text.size()))
        Normalize();
}

void SampleCodePoints::ConvertUtf8(const char* utf8, std::size_t length)
{
    // Each code point starts at a byte that continues none, and folding
    // only drops characters: their count bounds the text, so the buffer is
    // sized once and written without a check per character.
    const auto* const bytes = reinterpret_cast<const unsigned char*>(utf8);
    std::size_t most = 0;
    for (std::size_t i = 0; i < length; ++i)
        most += (bytes[i] & 0xC0) != 0x80 ? 1 : 0;
    if (m_text.capacity() / 4 > most + 1)
        std::vector<char32_t>().swap(m_text);
    m_text.resize(most);
    char32_t* out = m_text.data();
    FoldUtf8LineBreaks(utf8, length, [&](char32_t c) {
        if (!IsSurrogate(c) && c <= LAST_CODE_POINT)
            *out++ = c;
    });
    m_text.resize(static_cast<std::size_t>(out - m_text.data()));
    if (!QuickCheckNfc(m_text.data(), m_text.size()))
        Normalize();
}

// Nearly every sample has no character to fold or drop: no carriage
// return, no line or paragraph separator, no surrogate. Its characters are
// copied as they stand, in a loop without branches on them that the
// compiler makes vector code of (on Linux a plain copy of 32-bit values).
// False, with m_text unusable, for any other sample.
bool SampleCodePoints::CopyPlain(const wxString& sample)
{
    const wchar_t* const in = sample.wc_str();
    const std::size_t length = sample.length();
    m_text.resize(length);
    unsigned special = 0;
    for (std::size_t i = 0; i < length; ++i)
    {
        const auto c = static_cast<char32_t>(in[i]);
        special |= (c == U'\r' || c == 0x2028 || c == 0x2029 || IsSurrogate(c) || c > LAST_CODE_POINT) ? 1u : 0u;
        m_text[i] = c;
    }
    return special == 0;
}

void SampleCodePoints::CopyFolded(const wxString& sample)
{
    m_text.clear();
    m_text.reserve(sample.length());
    char32_t high = 0; // a high surrogate waiting for its low one
    FoldLineBreaks(sample, [&](wchar_t unit) {
        const auto c = static_cast<char32_t>(unit);
        const char32_t waiting = high;
        high = 0;
        if (c >= 0xDC00 && c <= 0xDFFF && waiting != 0)
            m_text.push_back(0x10000 + ((waiting - 0xD800) << 10) + (c - 0xDC00));
        else if (c >= 0xD800 && c <= 0xDBFF && sizeof(wchar_t) == 2)
            high = c;
        else if (!IsSurrogate(c) && c <= LAST_CODE_POINT)
            m_text.push_back(c);
    });
}

void SampleCodePoints::Normalize()
{
    // The system's normalisers stop at a NUL. NFC never composes across
    // one, so the pieces between NULs are normalised one by one.
    std::vector<char32_t> normalized;
    normalized.reserve(m_text.size());
    const char32_t* at = m_text.data();
    const char32_t* const end = at + m_text.size();
    while (at != end)
    {
        const char32_t* nul = std::find(at, end, U'\0');
        AppendNormalized(at, nul, normalized);
        if (nul != end)
            normalized.push_back(U'\0');
        at = nul == end ? end : nul + 1;
    }
    m_text.swap(normalized);
}
