// A shell main form in a temporary program folder, talking to a local server.
#pragma once

#include "BrandFixture.h"
#include "BrandSettings.h"
#include "FShell.h"
#include "LocalHttpServer.h"
#include "MessageRecorder.h"
#include "TempProgramFolder.h"
#include "UUtils.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

inline TShellProgram NetworkTestProgram(bool StopsWhenClosing = false) {
    TShellProgram program;
    program.Name = "tovik-test";
    program.Caption = "Test Tovik";
    program.AppVersion = "2.0";
    program.UpdateWord = "test";
    program.DownloadStopsWhenClosing = StopsWhenClosing;
    return program;
}

class NetworkFormTest : public ::testing::Test {
  protected:
    void SetUp() override { MakeForm(NetworkTestProgram()); }

    void MakeForm(const TShellProgram& Program) {
        Form.reset();
        Folder.Write("tovik.ini",
                     ("[Settings]\r\nUpdateBaseURL=" + Server.Url("/up/") + "\r\n").toUtf8());
        Form = std::make_unique<TShellForm>(Program);
        Form->FormCreate();
        // The tests run the start-up checks themselves.
        Form->Timer1->stop();
    }

    // A brand file whose only stored value is the last news code.
    void WriteBrandFile(const QString& LastNewsId) {
        ::WriteBrandFile(Folder, {TagField("LastNewsId", LastNewsId)});
    }

    TempProgramFolder Folder;
    TLocalHttpServer Server;
    MessageRecorder Messages;
    std::unique_ptr<TShellForm> Form;
};
