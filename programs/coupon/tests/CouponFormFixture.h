// A tovik-coupon main form in a fresh program folder, talking to a local
// server that stands in for the coupon script; its messages are recorded.
#pragma once

#include "FMain.h"
#include "LocalHttpServer.h"
#include "MessageRecorder.h"
#include "TempProgramFolder.h"
#include "TempUserFolders.h"

#include <QHash>
#include <QRgb>
#include <gtest/gtest.h>
#include <memory>

class QAbstractItemView;
class QModelIndex;

using TFields = QList<QPair<QByteArray, QByteArray>>;

inline const QByteArray ScriptPath = "/shop/couponsactions.php";

// Messages that tests of several windows expect.
inline const QString FailedRefresh =
    "There is a trouble adding coupons, please check your settings and your internet connection.";
inline const QString KeyRefusedMessage =
    "The coupon script on your site refused the request: its key does not match this program's. "
    "Please upload the coupsettings.php that Settings wrote in the program folder to your site, "
    "beside couponsactions.php.";

// How a list cell looks on screen: how many of its pixels have each colour.
QHash<QRgb, int> CellColours(QAbstractItemView* View, const QModelIndex& Index);
// The pixels that are neither the cell's background nor its grid lines: its text.
int TextPixels(const QHash<QRgb, int>& Colours);
inline const QRgb GridColour = 0xffd8d8d8;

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
