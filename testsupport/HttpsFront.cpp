/*
 * Runs a node process that answers https in front of a local http port, and ties its life to the
 * object.
 */
#include "HttpsFront.h"

#include "ServerProcess.h"

QString PhpTrustsTestCertificate() {
    return "openssl.cafile=" + TestCertificate().Certificate;
}

THttpsFront::THttpsFront(quint16 TargetPort, quint16 Port) {
    FError = TestCertificate().Error;
    // FProcess stays null here, so Running() gives false.
    if (!FError.isEmpty())
        return;
    // Each call sets port, process and error anew, so they describe the last port tried.
    StartOnLocalPort(Port, [&](quint16 Free) {
        FPort = Free;
        FProcess = std::make_unique<TServerProcess>(FLogDir.filePath("front.log"));
        const bool started = FProcess->Start(
            "node",
            {QStringLiteral(TOVIK_WEB_TOOLS_DIR) + "/https-front.mjs", QString::number(FPort),
             QString::number(TargetPort), TestCertificate().Certificate, TestCertificate().Key},
            QString("https front listening on 127.0.0.1:%1").arg(FPort), 15000);
        FError = FProcess->Error();
        return started;
    });
}

// Defined here because unique_ptr needs the complete TServerProcess to delete it.
THttpsFront::~THttpsFront() = default;

bool THttpsFront::Running() const {
    return FProcess && FProcess->Running();
}
