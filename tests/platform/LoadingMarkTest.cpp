#include "platform/LoadingMark.h"

#include "support/Daemon.h"
#include "support/Files.h"
#include "support/ScratchHome.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

#include <csignal>

#include <unistd.h>

namespace ateliq::platform
{

TEST (LoadingMark, OnlyAProcessThatDiedWhileItHeldOneLeavesItBehind)
{
    const auto library = test::writeText (test::home().getChildFile ("build/Echo.dylib"), "code");
    const auto other = library.getSiblingFile ("Ech.dylib");
    const auto marksIn = [&] { return test::namesIn (library.getParentDirectory()).size() - 1; };

    {
        const LoadingMark own (library);
        EXPECT_EQ (marksIn(), 1u);
        EXPECT_FALSE (LoadingMark::isLeftBehind (library));
    }

    EXPECT_EQ (marksIn(), 0u);

    test::Daemon loader (
        [&]
        {
            const LoadingMark mark (library);
            pause();
            return 0;
        });

    ASSERT_TRUE (test::waitUntil ([&] { return marksIn() == 1; }));
    LoadingMark::clear (library);
    EXPECT_FALSE (LoadingMark::isLeftBehind (library)) << "a process that is still loading";
    EXPECT_EQ (marksIn(), 1u);

    ::kill (loader.getId(), SIGKILL);
    ASSERT_TRUE (test::waitUntil ([&] { return ! loader.isRunning(); }));
    EXPECT_TRUE (LoadingMark::isLeftBehind (library));
    EXPECT_FALSE (LoadingMark::isLeftBehind (other));

    LoadingMark::clear (library);
    EXPECT_FALSE (LoadingMark::isLeftBehind (library));
    EXPECT_EQ (marksIn(), 0u);
}

} // namespace ateliq::platform
