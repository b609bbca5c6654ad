// Several copies of a program in one folder, as separate processes: every copy
// reads the whole brand while others save their news codes.
#include "BrandFixture.h"
#include "BrandSettings.h"
#include "TempProgramFolder.h"
#include "UUtils.h"
#include "platform/TextFile.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const int Trials = 200;
const int StepsPerCopy = 10;

std::unique_ptr<QProcess> StartCopy(const QStringList& Arguments) {
    auto process = std::make_unique<QProcess>();
    process->start(TOVIK_SHELL_PROBE, Arguments);
    return process;
}

// "ok", or what went wrong in that copy.
std::string Outcome(QProcess& Copy) {
    if (!Copy.waitForFinished(60000))
        return "did not finish";
    if (Copy.exitStatus() == QProcess::NormalExit && Copy.exitCode() == 0)
        return "ok";
    return Copy.readAllStandardError().trimmed().toStdString();
}

class BrandCopiesTest : public ::testing::Test {
  protected:
    void SetUp() override { WriteBrandFile(Folder, FullBrandLines()); }

    std::unique_ptr<QProcess> StartReader() const {
        return StartCopy({"read", Folder.Path(), "Super Seller", QString::number(StepsPerCopy)});
    }
    std::unique_ptr<QProcess> StartSaver(int FirstId) const {
        return StartCopy(
            {"save", Folder.Path(), QString::number(FirstId), QString::number(StepsPerCopy)});
    }
    static QString LastIdOf(int FirstId) { return QString::number(FirstId + StepsPerCopy - 1); }

    // The brand as written, with only the news line added.
    QString BrandWith(const QString& LastId) const {
        return JoinLinesCRLF(FullBrandLines() << TagField("LastNewsId", LastId));
    }

    TempProgramFolder Folder;
};

TEST_F(BrandCopiesTest, ThreeReadersAndASaverAtOnceAlwaysSeeTheWholeBrand) {
    for (int trial = 0; trial < Trials; ++trial) {
        const int firstId = (trial + 1) * 100;
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int reader = 0; reader < 3; ++reader)
            copies.push_back(StartReader());
        copies.push_back(StartSaver(firstId));
        for (auto& copy : copies)
            ASSERT_EQ(Outcome(*copy), "ok") << "trial " << trial;
        ASSERT_EQ(DecipheredBrandText(Folder), BrandWith(LastIdOf(firstId))) << "trial " << trial;
    }
    EXPECT_EQ(Folder.Entries(), QStringList{BrandFileName});
}

TEST_F(BrandCopiesTest, TwoSaversAtOnceKeepTheBrandAndTheLastCodeOfOne) {
    for (int trial = 0; trial < Trials / 4; ++trial) {
        auto first = StartSaver(1000);
        auto second = StartSaver(2000);
        ASSERT_EQ(Outcome(*first), "ok") << "trial " << trial;
        ASSERT_EQ(Outcome(*second), "ok") << "trial " << trial;
        QString text = DecipheredBrandText(Folder);
        ASSERT_TRUE(text == BrandWith(LastIdOf(1000)) || text == BrandWith(LastIdOf(2000)))
            << "trial " << trial << ": " << text.toStdString();
    }
    EXPECT_EQ(Folder.Entries(), QStringList{BrandFileName});
}

} // namespace
