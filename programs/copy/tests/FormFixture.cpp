#include "FormFixture.h"

#include "CopyTestSupport.h"
#include "ModalDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

void CopyForm::SetUp() {
    QDir().mkpath(Folder.File("Templates"));
    QFile::copy(FixtureFile("every-placeholder.tem"), Folder.File("Templates/every.tem"));
    Form = std::make_unique<TfrmMain>();
    // The start-up checks are due even while a welcome page shows; a test
    // makes no news or update requests, though.
    EXPECT_TRUE(Form->Timer1->isActive());
    Form->Timer1->stop();
}

void CopyForm::TearDown() {
    Form.reset();
}

void CopyForm::OnNextDialog(std::function<void()> Action) {
    OnNextModalDialog(std::move(Action));
}

void CopyForm::ChooseOnNextDialog(QFileDialog* Dialog, const QString& File) {
    OnNextDialog([Dialog, File] {
        // Typed as a user would: the dialog's own selection waits for its folder listing.
        Dialog->findChild<QLineEdit*>("fileNameEdit")->setText(File);
        QMetaObject::invokeMethod(Dialog, "accept");
    });
}
