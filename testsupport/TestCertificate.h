// A certificate for 127.0.0.1 that openssl makes once per test run, for the
// local https servers of the tests.
#pragma once

#include <QString>

struct TTestCertificate {
    QString Certificate; // PEM file, also the authority that signed it
    QString Key;         // PEM file
    QString Error;       // empty when openssl made both
};
const TTestCertificate& TestCertificate();
