/*
 * Implements the two pages of the ASCII keyboard on top of KeyboardWindow. Each page maps the keys
 * borderG1..borderG31 through its character table, types into the shown text and handles Enter,
 * Backspace, Clear, Cancel and the page switch. Both pages write the shared entry state: the
 * accepted text, the acceptance flag and each page's start text. The switch stores the current
 * text as the other page's start text and builds that page, whose constructor opens it. It then
 * runs the page modally and closes this one if that page ended with OK.
 */
#include "simulator/keyboards/ascii_keyboard.h"

#include <string>
#include <utility>

namespace sim {
namespace {

constexpr int kLetterPage = 25;
constexpr int kSymbolPage = 26;
// Window size in pixels when the drawing gives none (the page size is used otherwise).
constexpr int kDefaultWidth = 300;
constexpr int kDefaultHeight = 230;

// Function keys, shared by both pages.
constexpr int kEnterKey = 4;
constexpr int kBackspaceKey = 9;
constexpr int kClearKey = 17;
// In both layouts keys 24 and 25 are adjacent tabs: the page switch and Cancel.
constexpr int kSwitchKey = 24;
constexpr int kCancelKey = 25;

constexpr std::string_view kKeyPrefix = "borderG";

// Characters of "borderG1" .. "borderG31"; the function keys hold 0.
constexpr AsciiPage::Characters Layout(std::string_view keys) {
    AsciiPage::Characters characters{};
    // A tab at index i makes key i + 1 a function key; the fourth character of each layout is a
    // tab, so key 4, Enter, holds 0. The string needs at least 31 characters, as both layouts
    // have.
    for (std::size_t i = 0; i < characters.size(); ++i) characters[i] = keys[i] == '\t' ? '\0' : keys[i];
    return characters;
}
// A tab marks a function key.
constexpr AsciiPage::Characters kLetters = Layout("ABC\tDEFG\tHIJKLMN\tOPQRST\t\tUVWXYZ");
constexpr AsciiPage::Characters kSymbols = Layout("123\t4567\t890#$%&\t*-_+/.\t\t?=<>;:");

// The name of key `key` (1 .. kKeyCount).
std::string KeyName(int key) {
    return std::string(kKeyPrefix) + std::to_string(key);
}

// The key of `characters` that types `character`; 0 when none does.
int KeyOf(const AsciiPage::Characters& characters, char character) {
    if (character == '\0') return 0;  // the function keys' mark
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i] == character) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

AsciiPage::AsciiPage(EntryState& entry, ModalRunner& host, std::string programFolder, int page,
                     const Characters& characters, const char* otherPageSays)
    : KeyboardWindow(entry, page, kDefaultWidth, kDefaultHeight),
      m_host(host),
      m_programFolder(std::move(programFolder)),
      m_characters(characters),
      m_otherPageSays(otherPageSays) {}

std::string AsciiPage::KeySays(const std::string& name) const {
    const int key = KeyNumber(name, kKeyPrefix);
    if (key < 1 || key > kKeyCount) return {};
    // A character key answers with its character; only the function keys, which hold 0, reach the
    // switch.
    if (const char character = m_characters[static_cast<std::size_t>(key - 1)]) return std::string(1, character);
    switch (key) {
        case kEnterKey:
            return "Enter";
        case kBackspaceKey:
            return "Backspace";
        case kClearKey:
            return "Clear";
        case kCancelKey:
            return "Cancel";
        case kSwitchKey:
            // While a typed character is carried, the switch says that character, since pressing
            // it types it on the other page.
            return m_carried ? std::string(1, m_carried) : std::string(m_otherPageSays);
        default:
            return {};
    }
}

void AsciiPage::OpenPage() {
    if (!Open(m_programFolder, {"text1", "text2", "text3", "rect2"})) return;
    SetText("text1", "0");
    SetText("text2", std::to_string(m_entry.AsciiEntryLength));
    SetText("text3", StartText());
}

std::string AsciiPage::KeyFor(EditingKey editing, char character) {
    switch (editing) {
        case EditingKey::Backspace:
            return KeyName(kBackspaceKey);
        case EditingKey::Enter:
            return KeyName(kEnterKey);
        case EditingKey::Clear:
            return KeyName(kClearKey);
        case EditingKey::None:
            break;
    }
    // A character only the other page has is kept in m_carried and answered with the switch, e.g.
    // '5' on the letter page gives borderG24; a character on neither page gives an empty name.
    if (const int key = KeyOf(m_characters, character)) return KeyName(key);
    if (!KeyOf(OtherCharacters(), character)) return {};
    m_carried = character;
    return KeyName(kSwitchKey);
}

void AsciiPage::OnKey(std::string_view name) {
    const int key = KeyNumber(name, kKeyPrefix);
    // A character carried by a typed key goes with the page switch that follows it, and only with it.
    const char carried = std::exchange(m_carried, '\0');
    if (key < 1 || key > kKeyCount) return;
    std::string text = Text();
    if (char character = m_characters[static_cast<std::size_t>(key - 1)]; character != '\0') {
        // At 64 characters a character key is refused and the validity mark turns red without
        // changing the text; the function keys below still act.
        if (text.size() >= kMaxTextLength) {
            SetValid("rect2", false);  // the 65th character is refused
            return;
        }
        text += character;
        Show(text);
        return;
    }
    switch (key) {
        case kEnterKey:
            Enter();
            break;
        case kBackspaceKey:
            // Backspace on an empty text only shows it again, which also refreshes the validity
            // mark.
            if (!text.empty()) text.pop_back();
            Show(text);
            break;
        case kClearKey:
            Show({});
            break;
        case kSwitchKey:
            SwitchPage(carried);
            break;
        case kCancelKey:
            // Cancel still closes with OK; the flag 0 is what tells the caller that nothing was
            // accepted.
            m_entry.EntryAccepted = 0;
            OnCancelled();
            Close(DialogResult::Ok);
            break;
        default:
            break;
    }
}

void AsciiPage::OnCancelled() {
    m_entry.AsciiLetterPageText.clear();
    m_entry.AsciiSymbolPageText.clear();
}

void AsciiPage::Show(const std::string& text) {
    SetText("text3", text);
    // The mark checks only the upper limit; an empty text shows as valid here and is refused by
    // Enter.
    SetValid("rect2", static_cast<long long>(text.size()) <= m_entry.AsciiEntryLength);
}

void AsciiPage::Enter() {
    const std::string text = Text();
    // Enter refuses an empty text and one over the limit, e.g. 9 characters with AsciiEntryLength
    // 8, leaving the page open with the red mark.
    if (text.empty() || static_cast<long long>(text.size()) > m_entry.AsciiEntryLength) {
        SetValid("rect2", false);
        return;
    }
    m_entry.EntryAccepted = 1;
    m_entry.AsciiEntryText = text;
    // Both start texts are cleared so that the next entry starts empty on either page.
    m_entry.AsciiLetterPageText.clear();
    m_entry.AsciiSymbolPageText.clear();
    Close(DialogResult::Ok);
}

void AsciiPage::SwitchPage(char carried) {
    // The text is stored before the other page is made, because its constructor opens it and fills
    // text3 from this start text.
    OtherStartText() = Text();
    std::unique_ptr<AsciiPage> other = MakeOtherPage();
    // The carried character is typed only if the new page opened; its key is looked up in that
    // page's table, e.g. '5' is borderG6 on the symbol page.
    if (const int key = carried ? KeyOf(other->m_characters, carried) : 0; key && !other->Closed())
        other->OnKey(KeyName(key));
    other->Run(m_host);
    // The other page took over the entry: whatever it ended with, this page ends with it. A page
    // that could not be opened (Cancel) leaves this one open with its text.
    if (other->Result() == DialogResult::Ok) Close(DialogResult::Ok);
}

AscKeyboardInput::AscKeyboardInput(EntryState& entry, ModalRunner& host, std::string programFolder)
    : AsciiPage(entry, host, std::move(programFolder), kLetterPage, kLetters, "123") {
    OpenPage();
}

const AsciiPage::Characters& AscKeyboardInput::OtherCharacters() const {
    return kSymbols;
}

// Each page makes a fresh other page, so switching back and forth stacks a new modal page on each
// switch rather than returning to an earlier one.
std::unique_ptr<AsciiPage> AscKeyboardInput::MakeOtherPage() {
    return std::make_unique<AscNumBoard>(m_entry, m_host, m_programFolder);
}

AscNumBoard::AscNumBoard(EntryState& entry, ModalRunner& host, std::string programFolder)
    : AsciiPage(entry, host, std::move(programFolder), kSymbolPage, kSymbols, "ABC") {
    OpenPage();
}

const AsciiPage::Characters& AscNumBoard::OtherCharacters() const {
    return kLetters;
}

std::unique_ptr<AsciiPage> AscNumBoard::MakeOtherPage() {
    return std::make_unique<AscKeyboardInput>(m_entry, m_host, m_programFolder);
}

}  // namespace sim
