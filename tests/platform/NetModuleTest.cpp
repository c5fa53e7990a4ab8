// The network module is used only when it was built for the program's HttpGet interface.
#include "platform/HttpGet.h"

#include <gtest/gtest.h>

TEST(NetModule, OnlyAModuleOfThisInterfaceVersionIsUsed)
{
    const QString other = QStringLiteral(BRENLOW_OTHER_NET_MODULE_DIR);
    const QString built = QStringLiteral(BRENLOW_NET_MODULE_DIR);
    QString error;
    EXPECT_EQ(httpget::loadModule({other}, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("has interface version %1, not %2")
                                   .arg(kHttpGetInterfaceVersion + 1)
                                   .arg(kHttpGetInterfaceVersion)))
        << error.toStdString();

    error.clear();
    EXPECT_NE(httpget::loadModule({other, built}, &error), nullptr) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
}
