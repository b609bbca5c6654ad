// A tovik-coupon main form in a fresh program folder, talking to a local
// server that stands in for the coupon script; its messages are recorded.
#pragma once

#include "FMain.h"
#include "LocalHttpServer.h"
#include "MessageRecorder.h"
#include "TempProgramFolder.h"
#include "TempUserFolders.h"

#include <gtest/gtest.h>
#include <memory>

using TFields = QList<QPair<QByteArray, QByteArray>>;

inline const QByteArray ScriptPath = "/shop/couponsactions.php";

class CouponForm : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The form fields of every POST so far, in order.
    QList<TFields> Posts() const;
    // The rows of the coupon list as name|code|expired|id.
    QStringList Rows() const;
    void FillList(const QByteArray& Reply);

    TempUserFolders Users;
    TempProgramFolder Folder;
    MessageRecorder Messages;
    TLocalHttpServer Server;
    std::unique_ptr<TfrmMain> Form;
};
