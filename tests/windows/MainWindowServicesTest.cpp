// A window that asks for the main window when none is registered is a fault of its caller: the
// program ends with a message instead of going on with made-up answers.
#include "windows/MainWindowServices.h"

#include "support/FakeMainWindow.h"

#include <gtest/gtest.h>

TEST(MainWindowServicesDeathTest, AskingWithNoneRegisteredEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MainWindowServices::setInstance(nullptr);
            (void)MainWindowServices::instance().caption();
        },
        "none is registered");
}

TEST(MainWindowServicesDeathTest, WithdrawingEndsOnlyItsOwnRegistration)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::FakeMainWindow first;
    testsupport::FakeMainWindow second;
    MainWindowServices::setInstance(&first);
    MainWindowServices::withdraw(&second);  // not registered: nothing happens
    EXPECT_EQ(&MainWindowServices::instance(), &first);
    MainWindowServices::setInstance(&second);
    MainWindowServices::withdraw(&second);
    EXPECT_DEATH((void)MainWindowServices::instance(), "none is registered");
    testsupport::resetMainWindowFake();
}
