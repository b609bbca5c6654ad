/*
 * Builds the main form for a test in a prepared program folder and takes it down again, and turns
 * its list and its server's requests into plain values to compare. The pixel helpers judge a cell
 * by how it is drawn.
 */
#include "CouponFormFixture.h"

#include "BrandFixture.h"
#include "UUtils.h"

#include <QAbstractItemView>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QTreeWidget>

void CouponForm::SetUp() {
    // Dates as a US user sees them, unless a test picks another order.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The start-up checks must not leave the machine.
    Folder.Write("tovik.ini", "[Settings]\r\nUpdateBaseURL=http://127.0.0.1:9/up/\r\n");
    WriteBrandFile(Folder, {TagField("ApplicationName", "Coupons")});
    Form = std::make_unique<TfrmMain>();
    // From here the start-up step runs only when a test calls Timer1Timer.
    Form->Timer1->stop();
    Form->SiteURL = Server.Url("/shop");
}

void CouponForm::TearDown() {
    // The form goes first, while the server and message recorder still exist.
    Form.reset();
    QLocale::setDefault(QLocale::system());
}

QList<TFields> CouponForm::Posts() const {
    QList<TFields> posts;
    for (const TRecordedRequest& request : Server.Requests())
        if (request.Method == "POST")
            posts << request.Fields();
    return posts;
}

QStringList CouponForm::Rows() const {
    QStringList rows;
    for (int i = 0; i < Form->lvwItems->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Form->lvwItems->topLevelItem(i);
        rows << QStringList{item->text(0), item->text(1), item->text(2), TfrmMain::RowId(item)}
                    .join('|');
    }
    return rows;
}

void CouponForm::FillList(const QByteArray& Reply) {
    // A fatal failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(Form->ParseCouponList(QString::fromLatin1(Reply)));
}

QHash<QRgb, int> CellColours(QAbstractItemView* View, const QModelIndex& Index) {
    View->window()->show();
    const QImage image = View->viewport()->grab(View->visualRect(Index)).toImage();
    QHash<QRgb, int> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++colours[image.pixel(x, y)];
    return colours;
}

// Takes the commonest colour as background. Of 1000 pixels with 900 background and 60 grid, 40 are
// text.
int TextPixels(const QHash<QRgb, int>& Colours) {
    QRgb background = 0;
    int total = 0;
    for (auto it = Colours.begin(); it != Colours.end(); ++it) {
        total += it.value();
        if (it.value() > Colours.value(background))
            background = it.key();
    }
    return total - Colours.value(background) - Colours.value(GridColour);
}
