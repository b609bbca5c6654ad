// The process behind a test server: started with its output in a log file
// (a full pipe would stall it while the test waits elsewhere), waited for
// until it answers, stopped with the object.
#pragma once

#include <QProcess>
#include <QString>
#include <functional>

class TServerProcess {
  public:
    explicit TServerProcess(const QString& LogFile);
    ~TServerProcess();
    TServerProcess(const TServerProcess&) = delete;
    TServerProcess& operator=(const TServerProcess&) = delete;

    // Starts the program and polls Answers until it holds; False with Error()
    // when the program stops or stays silent for TimeoutMs.
    bool Start(const QString& Program, const QStringList& Arguments,
               const std::function<bool()>& Answers, int TimeoutMs);
    // Starts a server that writes ListeningLine to its log once it holds its
    // port: another server answering on that port must not pass for this one.
    bool Start(const QString& Program, const QStringList& Arguments, const QString& ListeningLine,
               int TimeoutMs);
    QProcess& Process() { return FProcess; }
    bool Running() const { return FProcess.state() == QProcess::Running; }
    QString Error() const { return FError; }
    QString Log() const;

  private:
    QProcess FProcess;
    QString FLogFile;
    QString FError;
};

// Calls StartOn with Port, or when Port is 0 with a port of 127.0.0.1 that was free a
// moment ago: another server can take that port before this one holds it, so a free
// port gets a few tries. True as soon as StartOn says its server started.
bool StartOnLocalPort(quint16 Port, const std::function<bool(quint16)>& StartOn);
