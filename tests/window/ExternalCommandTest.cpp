#include <gtest/gtest.h>

#include "window/ExternalCommand.h"

namespace nimbra {
namespace {

TEST(ExternalCommand, RunsInTheStartingTerminalWithItsInput) {
    ExternalCommand command = externalCommand({"/bin/sh", "USER.BAT"}, StartedFrom::terminal);
    EXPECT_EQ(command.argv, (std::vector<std::string>{"/bin/sh", "USER.BAT"}));
    EXPECT_EQ(command.input, ChildInput::inherit);
}

TEST(ExternalCommand, RunsInATerminalWindowWhenStartedFromTheDesktop) {
    ExternalCommand command = externalCommand({"/bin/sh", "SHOW.BAT", "my file.txt"}, StartedFrom::desktop);
    EXPECT_EQ(command.argv,
              (std::vector<std::string>{"x-terminal-emulator", "-e", "/bin/sh", "SHOW.BAT", "my file.txt"}));
    EXPECT_EQ(command.input, ChildInput::nothing);
}

}  // namespace
}  // namespace nimbra
