// The word switch's row: it writes its notification bit itself, once an entry is accepted.

#include "simulator/parts/common/button_face.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/word_switch/handlers.h"
#include "simulator/parts/word_switch/lines.h"

namespace sim {

namespace {

// One blink row, taken whatever the lamp state: the flag on line kBlink makes the face blink
// between the colour of kColour and kSecondColour.
constexpr BlinkRow kBlink[] = {{WordSwitchLines::kBlink, BlinkFlag::A, 0, kAnyLampState,
                                WordSwitchLines::kColour, WordSwitchLines::kSecondColour}};

}  // namespace

// The touch uses the button lines without notification, because PressWordSwitch notifies only
// after it has written. ReadWordSwitch puts the current word in the scratch value that Step reads
// before adding or subtracting.
const PartTypeRow rows::WordSwitch{.type = PartType::WordSwitch,
                                   .lineCount = WordSwitchLines::kLineCount,
                                   .reads = ReadWordSwitch,
                                   .refresh = RefreshButton,
                                   .touch = &kButtonTouchLinesNoNotify,
                                   .press = PressWordSwitch,
                                   .blink = kBlink,
                                   .writes = WordSwitchWrites};

}  // namespace sim
