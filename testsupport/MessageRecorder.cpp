/*
 * Constructors install a hook that captures the object, and destructors set it to null, not to an
 * earlier hook, so recorders of one kind must not overlap.
 */
#include "MessageRecorder.h"

#include "UUtils.h"

MessageRecorder::MessageRecorder(int DefaultAnswer) : FDefault(DefaultAnswer) {
    TSkinMessage::SetAnswerer(
        [this](const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
            return Answer(Text, Type, Buttons);
        });
}

MessageRecorder::~MessageRecorder() {
    TSkinMessage::SetAnswerer(nullptr);
}

QStringList MessageRecorder::Texts() const {
    QStringList texts;
    for (const RecordedMessage& m : FMessages)
        texts.append(m.Text);
    return texts;
}

int MessageRecorder::Answer(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    FMessages.append({Text, Type, Buttons});
    // Prepared answers are used up from the front; the default applies only once they run out.
    return FAnswers.isEmpty() ? FDefault : FAnswers.takeFirst();
}

UrlRecorder::UrlRecorder() {
    SetOpenURLHook([this](const QString& URL) {
        FUrls.append(URL);
        return true;
    });
}

UrlRecorder::~UrlRecorder() {
    SetOpenURLHook(nullptr);
}
