/*
 * Generates the successive address texts of a fill. The constructor reads the start from the
 * address text according to the rule's notation, AppendCurrent writes the current position back in
 * that notation, and Advance steps it on. Linear notations keep one counter in m_position, with an
 * optional prefix kept as a view into the text. The word.bit, byte.bit and tens-and-octal-digit
 * notations keep a major and a minor part, and the minor carries into the major at MinorRadix. A
 * caller alternates AppendCurrent and Advance until AppendCurrent returns false, which happens
 * only for Nothing and for LimitedDecimal or WordPlainBit with stopAtLimit.
 */
#include "plugins/fill/fill_run.h"

#include <algorithm>

#include "plugins/common/text_format.h"
#include "plugins/common/text_parse.h"

namespace plcaddr {

namespace {

// These are the bounds that PrefixNumber, PrefixPair and HexSuffix clamp the position to with
// std::min when writing it. Past a bound the same text repeats and the run does not end.
constexpr int64_t kPrefixNumberLimit = 255;
constexpr int64_t kPrefixPairLimit = 0x1000;
constexpr int64_t kHexSuffixLimit = 0x5F;

// "prefix:" up to and including the first colon is kept as written; without a colon there is no prefix.
struct Prefixed {
    std::string_view prefix;
    std::string_view number;
};
// The colon stays in the prefix, so writing the prefix and then the number restores the form.
// "K:7" gives prefix "K:" and number "7", while "7" gives an empty prefix and number "7".
Prefixed SplitPrefix(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return {{}, text};
    return {text.substr(0, colon + 1), text.substr(colon + 1)};
}

// Reads the address as 16 times the word plus the last hex digit, so "12A" starts at 16*12+10 =
// 202, which AppendPosition writes back as "12" and then the digit. A negative HexDigit result
// counts as 0, and a single character is the digit alone, with word 0.
int64_t WordHexDigitStart(std::string_view text) {
    if (text.empty()) return 0;
    const int64_t digit = std::max(HexDigit(text.back()), 0);
    if (text.size() == 1) return digit;
    return 16 * LeadingDecimal(text.substr(0, text.size() - 1)) + digit;
}

// Bits per word or byte; past the last bit the next word or byte starts at bit 0.
int64_t MinorRadix(FillNotation notation) {
    switch (notation) {
        case FillNotation::WordBit16:
            return 16;
        case FillNotation::WordBit32:
            return 32;
        case FillNotation::ByteBit8:
        case FillNotation::TensOctalDigit:
            return 8;
        // Advance asks only for the four notations above, so it never reaches this case.
        default:
            return 0;  // no carry
    }
}

}  // namespace

// Each notation reads the start either into m_position or, through StartMajorMinor, into m_major
// and m_minor; the other set stays at its zero default. Nothing reads nothing, and its run writes
// nothing.
FillRun::FillRun(FillRule rule, FillVariant variant, std::string_view text) : m_rule(rule) {
    switch (rule.notation) {
        case FillNotation::Nothing:
            break;
        case FillNotation::Decimal:
        case FillNotation::Hundreds16:
        case FillNotation::LimitedDecimal:
            m_position = LeadingDecimal(text);
            break;
        case FillNotation::Hex:
            m_position = HexPrefix(text);
            break;
        case FillNotation::Octal:
            m_position = OctalDigits(text);
            break;
        case FillNotation::WordHexDigit:
            m_position = WordHexDigitStart(text);
            break;
        case FillNotation::PrefixNumber: {
            const Prefixed parts = SplitPrefix(text);
            m_prefix = parts.prefix;
            m_position = LeadingDecimal(parts.number);
            break;
        }
        case FillNotation::PrefixPair: {
            const Prefixed parts = SplitPrefix(text);
            // The pair a/b becomes one counter 16*a+b. "P:3/5" starts at 53, and after 11 steps
            // AppendPosition writes 64 as "P:4/0".
            const SplitText pair = SplitAtFirst(parts.number, '/');
            m_prefix = parts.prefix;
            m_position = 16 * LeadingDecimal(pair.before) + LeadingDecimal(pair.after);
            break;
        }
        // Byte.bit becomes one counter of 8 bits per byte. "3.5" is 8*3+5 = 29, written back
        // without the point as "35"; three more steps give 32, written "40".
        case FillNotation::ByteBitNoPoint: {
            const SplitText parts = SplitAtFirst(text, '.');
            m_position = 8 * LeadingDecimal(parts.before) + LeadingDecimal(parts.after);
            break;
        }
        case FillNotation::HexSuffix: {
            // The last two characters are the hex number and everything before them is the prefix,
            // so "AB1F" gives prefix "AB" and the hex of "1F". A text under two characters has no
            // prefix and is read whole.
            const size_t split = text.size() < 2 ? 0 : text.size() - 2;
            m_prefix = text.substr(0, split);
            m_position = HexPrefix(text.substr(split));
            break;
        }
        case FillNotation::WordBit16:
        case FillNotation::WordBit32:
        case FillNotation::WordPlainBit:
        case FillNotation::ByteBit8:
        case FillNotation::TensOctalDigit:
            StartMajorMinor(variant, text);
            break;
    }
}

// Only ByteBit8 and TensOctalDigit read the Cell variant differently. The word.bit notations split
// at the point whatever the variant is.
void FillRun::StartMajorMinor(FillVariant variant, std::string_view text) {
    switch (m_rule.notation) {
        case FillNotation::ByteBit8:
            if (variant == FillVariant::Cell) {
                // Read as a floating-point number: the byte and the one digit after the point.
                const DottedNumber number = ReadDotted(text, 1);
                m_major = number.whole;
                m_minor = number.fraction;
            } else {
                const SplitText parts = SplitAtFirst(text, '.');
                m_major = LeadingDecimal(parts.before);
                m_minor = LeadingDecimal(parts.after);
            }
            // The byte's text is rebuilt from its number, so the byte loses any written form it
            // had, unlike the word in the default case.
            AppendDecimal(m_majorText, m_major);
            break;
        case FillNotation::TensOctalDigit:
            if (variant == FillVariant::Cell) {
                // As a plain number, the last decimal digit is the octal digit: 57 gives major 5
                // and minor 7.
                const int64_t value = LeadingDecimal(text);
                m_major = value / 10;
                m_minor = value % 10;
                AppendDecimal(m_majorText, m_major);
            } else if (!text.empty()) {
                // The last character is the digit; the tens stay as written ("" for a one-character text).
                m_majorText.assign(text.substr(0, text.size() - 1));
                m_major = LeadingDecimal(m_majorText);
                m_minor = DecimalDigit(text.back());
            }
            // An empty text in the other variant leaves both parts at 0 and m_majorText empty.
            break;
        default: {
            // Word.bit: the word stays as written, the bit is the number after the point.
            const SplitText parts = SplitAtFirst(text, '.');
            m_majorText.assign(parts.before);
            m_major = LeadingDecimal(parts.before);
            m_minor = LeadingDecimal(parts.after);
            break;
        }
    }
}

// The grouping matches the constructor and Advance: the five two-part notations go to
// AppendMajorMinor.
bool FillRun::AppendCurrent(std::string& out) const {
    switch (m_rule.notation) {
        case FillNotation::Nothing:
            return false;
        case FillNotation::WordBit16:
        case FillNotation::WordBit32:
        case FillNotation::WordPlainBit:
        case FillNotation::ByteBit8:
        case FillNotation::TensOctalDigit:
            return AppendMajorMinor(out);
        default:
            return AppendPosition(out);
    }
}

bool FillRun::AppendPosition(std::string& out) const {
    switch (m_rule.notation) {
        case FillNotation::LimitedDecimal:
            // With stopAtLimit the run ends once the position passes the limit. Without it, every
            // position past the limit is written as the limit itself; with limit 99, for example,
            // 100 and 101 are both written as 99.
            if (m_rule.stopAtLimit && m_position > m_rule.limit) return false;
            AppendDecimal(out, std::min(m_position, m_rule.limit));
            return true;
        case FillNotation::Hex:
            AppendHex(out, m_position, false);
            return true;
        case FillNotation::Octal:
            AppendOctal(out, m_position);
            return true;
        case FillNotation::WordHexDigit:
            // The word part is left out while it is 0, so positions 0 to 15 are a single hex
            // digit, and 202 is "12" followed by the digit for 10.
            if (m_position / 16 != 0) AppendDecimal(out, m_position / 16);
            AppendHex(out, m_position % 16, false);
            return true;
        case FillNotation::PrefixNumber:
            out.append(m_prefix);
            AppendDecimal(out, std::min(m_position, kPrefixNumberLimit));
            return true;
        case FillNotation::PrefixPair: {
            const int64_t position = std::min(m_position, kPrefixPairLimit);
            out.append(m_prefix);
            AppendDecimal(out, position / 16);
            out.push_back('/');
            AppendDecimal(out, position % 16);
            return true;
        }
        case FillNotation::ByteBitNoPoint:
            AppendDecimal(out, m_position / 8);
            AppendDecimal(out, m_position % 8);
            return true;
        // Only the hex part is clamped; the prefix is written unchanged.
        case FillNotation::HexSuffix:
            out.append(m_prefix);
            AppendHex(out, std::min(m_position, kHexSuffixLimit), true);
            return true;
        // Hundreds16 is written as a plain decimal; the skip over the rest of each hundred happens
        // in Advance.
        default:  // Decimal, Hundreds16
            AppendDecimal(out, m_position);
            return true;
    }
}

bool FillRun::AppendMajorMinor(std::string& out) const {
    // WordPlainBit never carries, so with stopAtLimit the run ends once the bit passes the limit.
    // Without stopAtLimit the bit grows past any limit.
    if (m_rule.notation == FillNotation::WordPlainBit && m_rule.stopAtLimit && m_minor > m_rule.limit)
        return false;
    out.append(m_majorText);
    // Tens-and-octal-digit has no point, so major text "1" and minor 7 read "17".
    if (m_rule.notation == FillNotation::TensOctalDigit) {
        AppendDecimal(out, m_minor);
        return true;
    }
    out.push_back('.');
    // Only the 16- and 32-bit word notations write the bit through AppendTwoDigits; ByteBit8 and
    // WordPlainBit write it as a plain decimal.
    if (m_rule.notation == FillNotation::WordBit16 || m_rule.notation == FillNotation::WordBit32)
        AppendTwoDigits(out, m_minor);
    else
        AppendDecimal(out, m_minor);
    return true;
}

// Moves to the next word or byte at bit 0 and rewrites m_majorText from the number, so the written
// form of the major part is dropped from then on. A TensOctalDigit run at "17" goes on as "20".
void FillRun::Carry() {
    m_minor = 0;
    ++m_major;
    m_majorText.clear();
    AppendDecimal(m_majorText, m_major);
}

void FillRun::Advance(int64_t step) {
    switch (m_rule.notation) {
        case FillNotation::Hundreds16:
            // After xx15 (or any number at or above it within its hundred) comes the next hundred.
            for (int64_t i = 0; i < step; ++i) {
                // From 114, one step gives 115 and the next gives 200, because 15 is the last
                // number counted in each hundred. Steps are applied one at a time, so a larger
                // step crosses each boundary the same way.
                m_position = m_position % 100 >= 15 ? (m_position / 100 + 1) * 100 : m_position + 1;
            }
            break;
        case FillNotation::WordBit16:
        case FillNotation::WordBit32:
        case FillNotation::ByteBit8:
        case FillNotation::TensOctalDigit:
            m_minor += step;
            // There is one comparison and one Carry, which restarts the minor at 0 and raises the
            // major by one. For example, WordBit16 bit 15 plus 1 is bit 0 of the next word.
            if (m_minor >= MinorRadix(m_rule.notation)) Carry();
            break;
        // There is no radix here: the bit only grows, and the limit test in AppendMajorMinor is
        // what ends the run.
        case FillNotation::WordPlainBit:
            m_minor += step;
            break;
        // The linear notations simply add, including PrefixPair and ByteBitNoPoint, whose split
        // into two parts happens only when writing.
        default:
            m_position += step;
            break;
    }
}

}  // namespace plcaddr
