#include "HttpsFront.h"

#include "ExternalTools.h"
#include "ServerProcess.h"

const TTestCertificate& TestCertificate() {
    static QTemporaryDir folder;
    static const TTestCertificate certificate = [] {
        TTestCertificate made{folder.filePath("cert.pem"), folder.filePath("key.pem"), QString()};
        ToolResult r =
            RunTool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                "-keyout", made.Key, "-out", made.Certificate});
        if (r.ExitCode != 0)
            made.Error = "openssl: " + r.Errors;
        return made;
    }();
    return certificate;
}

QString PhpTrustsTestCertificate() {
    return "openssl.cafile=" + TestCertificate().Certificate;
}

THttpsFront::THttpsFront(quint16 TargetPort) {
    FError = TestCertificate().Error;
    if (!FError.isEmpty())
        return;
    // A port taken between the probe and the front's start gets another try.
    for (int attempt = 0; attempt < 5; ++attempt) {
        FPort = FreeLocalPort();
        FProcess = std::make_unique<TServerProcess>(FLogDir.filePath("front.log"));
        if (FProcess->Start(
                "node",
                {QStringLiteral(TOVIK_WEB_TOOLS_DIR) + "/https-front.mjs", QString::number(FPort),
                 QString::number(TargetPort), TestCertificate().Certificate, TestCertificate().Key},
                [this] { return LocalPortAnswers(FPort); }, 15000)) {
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
