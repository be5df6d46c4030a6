// The walk runs inside the program's own application object, whose guard turns an exception
// escaping an event handler into the default error report, as in the program.
#include "app/application.h"
#include "platform/qt_services.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A synthetic click on a control that does not take it is part of a walk, not news.
void quietAboutRefusedInput(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("not accepted by receiving widget")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    filmeria::Application app(argc, argv);
    filmeria::QtDialogs dialogs;
    app.useDialogs(dialogs);
    qInstallMessageHandler(quietAboutRefusedInput);
    return RUN_ALL_TESTS();
}
