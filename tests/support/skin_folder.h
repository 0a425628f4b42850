#pragma once
// A working folder of the test's own holding the model-1 panel skin (860 x 704, the screen at
// (110, 112)), so that a panel started there finds its skin and shows no "File Error" box.

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace sim::test {

// Makes the folder, enters it and returns the folder left, for the test to go back to.
inline std::filesystem::path EnterFolderWithSkin(std::filesystem::path* folderOut = nullptr) {
    const std::filesystem::path folder = ScratchFolder();
    std::filesystem::create_directories(folder / "bitmap");
    QImage skin(860, 704, QImage::Format_RGB32);
    skin.fill(QColor(40, 40, 48));
    skin.save(QString::fromStdString((folder / "bitmap" / "10.4.bmp").string()), "BMP");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    if (folderOut) *folderOut = folder;
    return previous;
}

}  // namespace sim::test
