/*
 * Builds three fixed-column texts: the project settings, a screen record and a recipe table. Each
 * builder only stores what its setters receive, range-checking some values with Require, and every
 * setter returns *this for chaining. Text() writes each stored field into a FixedColumns at a
 * constant column, so setters may be called in any order. The settings and screen texts are padded
 * to kBytes; the recipe text is not.
 */
#include "tools/projectbuilder/project_texts.h"

#include <stdexcept>
#include <utility>

#include "engine/pnl/codepage.h"
#include "tools/projectbuilder/texts.h"

namespace projectbuilder {

namespace {

// The settings text: two port records of 78 characters, then the panel-wide fields.
constexpr std::size_t kPortRecordBytes = 78;
// Panel-wide numbers are 4 wide. With 8-character passwords, levels 1..8 take columns 200 to 263,
// so the initial user level at 264 follows the last one.
constexpr std::size_t kNumberWidth = 4;
constexpr std::size_t kOrientation = 160;
constexpr std::size_t kStartScreen = 172;
constexpr std::size_t kScanTime = 176;
constexpr std::size_t kBeepOff = 196;
constexpr std::size_t kPasswords = 200;
constexpr std::size_t kPasswordWidth = 8;
constexpr std::size_t kInitialUserLevel = 264;
constexpr std::size_t kLock3Flag = 1157;
constexpr std::size_t kRecipeFlag = 1161;

// Within a port record: port text, PLC name, then fourteen 4-character numbers from 22; these are the
// places of the numbers the PLC link record names.
constexpr std::size_t kPortText = 0, kPortTextWidth = 2;
constexpr std::size_t kPlcName = 2, kPlcNameWidth = 20;
// These columns are relative to each port record. PLC 2's baud, for example, lands at 78 + 42 =
// 120.
constexpr std::size_t kPortIndex = 22, kProtocol = 26, kModel = 30, kBaud = 42, kParity = 46, kDataBits = 50,
                      kStopBits = 54, kReplyTimeout = 58, kRetryCount = 62;

// The screen record: 8-character numbers, a 50-character name and a 40-character title.
constexpr std::size_t kScreenWidth = 8;
// Screen numbers are 8 wide. The name runs from 40 to 89, the title from 178 to 217, and Y is
// stored before X.
constexpr std::size_t kScreenNumber = 0, kAttribute = 8, kName = 40, kNameWidth = 50, kKind = 106,
                      kPopupWidth = 114, kPopupHeight = 122, kPositionMode = 130, kPopupY = 146,
                      kPopupX = 154, kShowTitle = 162, kTitle = 178, kTitleWidth = 40;

void Require(bool condition, const std::string& what) {
    if (!condition) throw std::invalid_argument(what);
}

}  // namespace

ProjectSettingsBuilder& ProjectSettingsBuilder::StartScreen(int screen) {
    m_startScreen = screen;
    return *this;
}

ProjectSettingsBuilder& ProjectSettingsBuilder::ScanTime(int steps) {
    m_scanTime = steps;
    return *this;
}

ProjectSettingsBuilder& ProjectSettingsBuilder::BeepOff(bool off) {
    // The flag is kept as the number 0 or 1, which Text writes in 4 columns.
    m_beepOff = off ? 1 : 0;
    return *this;
}

ProjectSettingsBuilder& ProjectSettingsBuilder::Password(int level, std::string_view password) {
    // Level 1..8 maps to slot 0..7. Password(3, ...) therefore fills columns 216 to 223 in Text.
    Require(level >= 1 && level <= 8, "password level " + std::to_string(level) + " is not 1..8");
    m_passwords[static_cast<std::size_t>(level - 1)] = engine::Utf8ToCodePage(password);
    return *this;
}

ProjectSettingsBuilder& ProjectSettingsBuilder::InitialUserLevel(int level) {
    // The level is written 1 column wide, so only 0..9 fit.
    Require(level >= 0 && level <= 9, "initial user level " + std::to_string(level) + " is not one digit");
    m_initialUserLevel = level;
    return *this;
}

ProjectSettingsBuilder& ProjectSettingsBuilder::Orientation(int orientation) {
    m_orientation = orientation;
    return *this;
}

// The PLC name stays UTF-8 here and is converted to the code page in Text. The other fields keep
// their defaults.
PlcPort ModbusRtuPort(std::string plcName) {
    PlcPort port;
    port.portText = "C1";
    port.plcName = std::move(plcName);
    port.protocol = 19;
    return port;
}

ProjectSettingsBuilder& ProjectSettingsBuilder::Plc(int number, const PlcPort& port) {
    // PLC 1 or 2 selects slot 0 or 1, whose record starts at column 0 or 78.
    Require(number == 1 || number == 2, "PLC " + std::to_string(number) + " is not 1 or 2");
    m_ports[static_cast<std::size_t>(number - 1)] = port;
    return *this;
}

ProjectSettingsBuilder& ProjectSettingsBuilder::RecipeFlag(bool present) {
    m_recipeFlag = present ? 1 : 0;
    return *this;
}

ProjectSettingsBuilder& ProjectSettingsBuilder::Lock3Flag(bool present) {
    m_lock3Flag = present ? 1 : 0;
    return *this;
}

std::string ProjectSettingsBuilder::Text() const {
    FixedColumns text;
    // Both port records are always written; an unset slot writes its default values.
    for (std::size_t k = 0; k < m_ports.size(); ++k) {
        const PlcPort& port = m_ports[k];
        const std::size_t base = kPortRecordBytes * k;
        text.Word(base + kPortText, kPortTextWidth, engine::Utf8ToCodePage(port.portText));
        text.Word(base + kPlcName, kPlcNameWidth, engine::Utf8ToCodePage(port.plcName));
        const std::pair<std::size_t, int> numbers[] = {
            {kPortIndex, port.portIndex},
            {kProtocol, port.protocol},
            {kModel, port.model},
            {kBaud, port.baudIndex},
            {kParity, port.parityIndex},
            {kDataBits, port.dataBitsIndex},
            {kStopBits, port.stopBitsIndex},
            {kReplyTimeout, port.replyTimeout},
            {kRetryCount, port.retryCount},
        };
        for (const auto& [column, value] : numbers) text.Number(base + column, kNumberWidth, value);
    }
    text.Number(kOrientation, kNumberWidth, m_orientation);
    text.Number(kStartScreen, kNumberWidth, m_startScreen);
    text.Number(kScanTime, kNumberWidth, m_scanTime);
    text.Number(kBeepOff, kNumberWidth, m_beepOff);
    for (std::size_t k = 0; k < m_passwords.size(); ++k)
        text.Word(kPasswords + kPasswordWidth * k, kPasswordWidth, m_passwords[k]);
    text.Number(kInitialUserLevel, 1, m_initialUserLevel);
    text.Number(kLock3Flag, kNumberWidth, m_lock3Flag);
    text.Number(kRecipeFlag, kNumberWidth, m_recipeFlag);
    // The last field, the recipe flag, ends at column 1165 (1161 + 4).
    return text.Pad(kBytes).Text();
}

ScreenRecordBuilder& ScreenRecordBuilder::ScreenNumber(int number) {
    m_number = number;
    return *this;
}

ScreenRecordBuilder& ScreenRecordBuilder::Attribute(int attribute) {
    m_attribute = attribute;
    return *this;
}

ScreenRecordBuilder& ScreenRecordBuilder::Name(std::string_view name) {
    m_name = engine::Utf8ToCodePage(name);
    return *this;
}

ScreenRecordBuilder& ScreenRecordBuilder::BaseScreen() {
    m_kind = 0;
    // This clears the popup size, position and title, whatever Popup, PopupAt or Title set
    // earlier.
    m_width = m_height = m_positionMode = m_x = m_y = m_showTitle = 0;
    m_title.clear();
    return *this;
}

// Popup leaves the position and title alone; PopupAt and Title set those separately.
ScreenRecordBuilder& ScreenRecordBuilder::Popup(int width, int height) {
    m_kind = 1;
    m_width = width;
    m_height = height;
    return *this;
}

ScreenRecordBuilder& ScreenRecordBuilder::PopupAt(int x, int y) {
    m_positionMode = 1;
    m_x = x;
    m_y = y;
    return *this;
}

ScreenRecordBuilder& ScreenRecordBuilder::Title(std::string_view title) {
    m_showTitle = 1;
    m_title = engine::Utf8ToCodePage(title);
    return *this;
}

std::string ScreenRecordBuilder::Text() const {
    FixedColumns text;
    text.Number(kScreenNumber, kScreenWidth, m_number);
    text.Number(kAttribute, kScreenWidth, m_attribute);
    text.Word(kName, kNameWidth, m_name);
    text.Number(kKind, kScreenWidth, m_kind);
    text.Number(kPopupWidth, kScreenWidth, m_width);
    text.Number(kPopupHeight, kScreenWidth, m_height);
    text.Number(kPositionMode, kScreenWidth, m_positionMode);
    text.Number(kPopupY, kScreenWidth, m_y);
    text.Number(kPopupX, kScreenWidth, m_x);
    text.Number(kShowTitle, kScreenWidth, m_showTitle);
    text.Word(kTitle, kTitleWidth, m_title);
    return text.Pad(kBytes).Text();
}

RecipeTableBuilder& RecipeTableBuilder::Items(int perGroup, int dataFormat) {
    // The count must fit the 4-column field it is written to.
    Require(perGroup >= 0 && perGroup <= 9999, "recipe items per group outside 0..9999");
    m_items = perGroup;
    m_format = dataFormat;
    return *this;
}

// The name and words are appended together, so group g's name and data share index g.
RecipeTableBuilder& RecipeTableBuilder::Group(std::string_view name, std::vector<long long> words) {
    m_names.emplace_back(name);
    m_words.push_back(std::move(words));
    return *this;
}

RecipeTableBuilder& RecipeTableBuilder::WriteTo(int link, int station, std::string_view registerName,
                                                std::string_view address) {
    // Slot 0 is the write reference and slot 1 the read reference, each stored with flag 1.
    m_references[0] = {1, link, station, std::string(registerName), std::string(address)};
    return *this;
}

RecipeTableBuilder& RecipeTableBuilder::ReadFrom(int link, int station, std::string_view registerName,
                                                 std::string_view address) {
    m_references[1] = {1, link, station, std::string(registerName), std::string(address)};
    return *this;
}

std::string RecipeTableBuilder::Text() const {
    // Columns of the "Lock2" text: counts at 60, two 32-character references from 72, group names of 20
    // from 148, then the data words of 8.
    constexpr std::size_t kItems = 60, kGroups = 64, kFormat = 68, kReferences = 72, kReferenceBytes = 32;
    constexpr std::size_t kGroupNames = 148, kGroupNameWidth = 20, kWordWidth = 8;
    // Formats 1, 3 and 4 take two words per item. For example, 10 items in format 1 give 20 words
    // per group.
    const int wordsPerItem = m_format == 1 || m_format == 3 || m_format == 4 ? 2 : 1;
    FixedColumns text;
    text.Number(kItems, 4, m_items);
    text.Number(kGroups, 4, static_cast<long long>(m_names.size()));
    text.Number(kFormat, 4, m_format);
    for (std::size_t r = 0; r < 2; ++r) {
        const Reference& ref = m_references[r];
        // The references start at 72 and 104. Each holds flag, link and station at +0, +4 and +8,
        // then the register name and the address, 10 wide each.
        const std::size_t base = kReferences + kReferenceBytes * r;
        text.Number(base, 4, ref.flag);
        text.Number(base + 4, 4, ref.link);
        text.Number(base + 8, 4, ref.station);
        text.Word(base + 12, 10, engine::Utf8ToCodePage(ref.registerName));
        text.Word(base + 22, 10, engine::Utf8ToCodePage(ref.address));
    }
    for (std::size_t g = 0; g < m_names.size(); ++g)
        text.Word(kGroupNames + kGroupNameWidth * g, kGroupNameWidth, engine::Utf8ToCodePage(m_names[g]));
    // The data words start right after the last group name; with 3 groups that is 148 + 60 = 208.
    std::size_t at = kGroupNames + kGroupNameWidth * m_names.size();
    const std::size_t perGroup = static_cast<std::size_t>(m_items * wordsPerItem);
    // Each group writes exactly perGroup words, padding with 0 and dropping extras. With 2 items
    // in format 0 and words {5}, the output is 5 then 0.
    for (const auto& words : m_words)
        for (std::size_t w = 0; w < perGroup; ++w, at += kWordWidth)
            text.Number(at, kWordWidth, w < words.size() ? words[w] : 0);
    return text.Text();
}

}  // namespace projectbuilder
