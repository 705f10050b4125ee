#include <gtest/gtest.h>

#include <QApplication>

// The window tests that need a real window manager: run on the X display
// that tests/qt_wm/with_window_manager.sh provides.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
