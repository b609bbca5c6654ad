// A tovik-copy main form in a fresh program folder, its messages recorded.
#pragma once

#include "FMain.h"
#include "MessageRecorder.h"
#include "TempProgramFolder.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class QFileDialog;

class CopyForm : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Runs Action on the next modal dialog as soon as it is open.
    static void OnNextDialog(std::function<void()> Action);
    static void ChooseOnNextDialog(QFileDialog* Dialog, const QString& File);

    TempProgramFolder Folder;
    MessageRecorder Messages;
    std::unique_ptr<TfrmMain> Form;
};
