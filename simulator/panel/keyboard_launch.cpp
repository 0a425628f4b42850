/*
 * Opens the numeric, password or ASCII keyboard on the panel's entry state and program folder, and
 * runs it modally through the panel's modal runner until it closes. The ASCII functions report
 * whether their page closed with OK.
 */
#include "simulator/panel/keyboard_launch.h"

#include "simulator/keyboards/ascii_keyboard.h"
#include "simulator/keyboards/numeric_keyboards.h"
#include "simulator/panel/panel_runtime.h"

namespace sim {

void OpenNumericKeyboard(PanelRuntime& panel) {
    Keyboard keyboard(panel.Entry(), panel.ProgramFolder());
    keyboard.Run(panel.Modal());
}

void OpenPasswordKeyboard(PanelRuntime& panel) {
    Keyboard_Pass keyboard(
        panel.Entry(), panel.Tables().settings.passwords,
        [&panel](int level) { panel.Memory().SetUserLevel(level); }, panel.ProgramFolder());
    keyboard.Run(panel.Modal());
}

bool OpenAsciiKeyboard(PanelRuntime& panel) {
    // The page the page switch opens is run like this one, so its keys are told as well.
    AscKeyboardInput letters(panel.Entry(), panel.Modal(), panel.ProgramFolder());
    letters.Run(panel.Modal());
    // The result is read only after Run has returned from the modal loop.
    return letters.Result() == DialogResult::Ok;
}

bool OpenAsciiSymbolPage(PanelRuntime& panel) {
    AscNumBoard symbols(panel.Entry(), panel.Modal(), panel.ProgramFolder());
    symbols.Run(panel.Modal());
    return symbols.Result() == DialogResult::Ok;
}

}  // namespace sim
