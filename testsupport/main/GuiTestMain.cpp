/*
 * Calls PrepareHeadlessStart before QApplication is made, then runs the tests.
 */
#include "ProgramStart.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    PrepareHeadlessStart();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
