// Answers and records every message of msgMain while the object lives.
#pragma once

#include "platform/MessageDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

struct RecordedMessage {
    QString Text;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
};

class MessageRecorder {
  public:
    explicit MessageRecorder(int DefaultAnswer = mrOk);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Answers given in turn to the next messages; then the default answer.
    void AnswerNext(const QList<int>& Answers) { FAnswers += Answers; }
    void SetDefaultAnswer(int Answer) { FDefault = Answer; }

    const QList<RecordedMessage>& Messages() const { return FMessages; }
    QStringList Texts() const;
    void Clear() { FMessages.clear(); }

  private:
    int Answer(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons);

    QList<RecordedMessage> FMessages;
    QList<int> FAnswers;
    int FDefault;
};

// Records the addresses OpenURLInBrowser is asked to open instead of starting a browser.
class UrlRecorder {
  public:
    UrlRecorder();
    ~UrlRecorder();
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    const QStringList& Urls() const { return FUrls; }

  private:
    QStringList FUrls;
};
