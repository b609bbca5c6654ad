/*
 * Has openssl write a self-signed certificate and an unencrypted key at the first call, and keeps
 * the outcome, failure included, for later calls.
 */
#include "TestCertificate.h"

#include "ExternalTools.h"

#include <QTemporaryDir>

const TTestCertificate& TestCertificate() {
    // Static like the certificate, so the files stay when the call returns.
    static QTemporaryDir folder;
    static const TTestCertificate certificate = [] {
        TTestCertificate made{folder.filePath("cert.pem"), folder.filePath("key.pem"), QString()};
        const ToolResult r =
            RunTool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                "-keyout", made.Key, "-out", made.Certificate});
        if (r.ExitCode != 0)
            made.Error = "openssl: " + r.Errors;
        return made;
    }();
    return certificate;
}
