#include "HttpsFront.h"

#include "ServerProcess.h"

QString PhpTrustsTestCertificate() {
    return "openssl.cafile=" + TestCertificate().Certificate;
}

THttpsFront::THttpsFront(quint16 TargetPort, quint16 Port) {
    FError = TestCertificate().Error;
    if (!FError.isEmpty())
        return;
    // A port taken between the probe and the front's start gets another try.
    for (int attempt = 0; attempt < 5; ++attempt) {
        FPort = Port ? Port : FreeLocalPort();
        FProcess = std::make_unique<TServerProcess>(FLogDir.filePath("front.log"));
        if (FProcess->Start("node",
                            {QStringLiteral(TOVIK_WEB_TOOLS_DIR) + "/https-front.mjs",
                             QString::number(FPort), QString::number(TargetPort),
                             TestCertificate().Certificate, TestCertificate().Key},
                            QString("https front listening on 127.0.0.1:%1").arg(FPort), 15000)) {
            FError.clear();
            return;
        }
        FError = FProcess->Error();
    }
}

THttpsFront::~THttpsFront() = default;

bool THttpsFront::Running() const {
    return FProcess && FProcess->Running();
}
