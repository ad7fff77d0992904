#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "ScopedVariable.h"
#include "TestSupport.h"
#include "window/ExternalCommand.h"

namespace nimbra {
namespace {

using Arguments = std::vector<std::string>;

struct CommandCase {
    RunPlace place;
    Arguments expectedArgv;
    ChildInput expectedInput;
};

TEST(ExternalCommand, ProgramRunsWhereThePersonSeesIt) {
    const Arguments argv{"/bin/sh", "SHOW.BAT", "my file.txt"};
    const CommandCase cases[] = {
        {RunPlace::startingTerminal, argv, ChildInput::inherit},
        {RunPlace::terminalWindow, {"x-terminal-emulator", "-e", "/bin/sh", "SHOW.BAT", "my file.txt"},
         ChildInput::nothing},
        {RunPlace::unseen, argv, ChildInput::nothing},
    };
    for (const CommandCase& c : cases) {
        ExternalCommand command = externalCommand(argv, c.place);
        EXPECT_EQ(command.argv, c.expectedArgv) << "place " << static_cast<int>(c.place);
        EXPECT_EQ(command.input, c.expectedInput) << "place " << static_cast<int>(c.place);
    }
}

TEST(RunPlaceHere, TerminalWindowOnlyWhenTheDesktopHasOne) {
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) GTEST_SKIP() << "the tests run in a terminal";
    testing::TempDirectory withTerminal, without;
    std::filesystem::path program = withTerminal.write("x-terminal-emulator", "#!/bin/sh\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    {
        testing::ScopedVariable path("PATH", without.path().string() + ":" + withTerminal.path().string());
        EXPECT_EQ(runPlaceHere(), RunPlace::terminalWindow);
    }
    {
        testing::ScopedVariable path("PATH", without.path().string());
        EXPECT_EQ(runPlaceHere(), RunPlace::unseen);
    }
}

}  // namespace
}  // namespace nimbra
