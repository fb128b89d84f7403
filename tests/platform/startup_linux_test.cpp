// Start at logon through an XDG autostart entry.
#include "child_process.h"
#include "platform/linux/desktop_entry.h"
#include "platform/platform_probes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string expected_entry(const std::string& name, const std::string& exec_line,
                           const std::string& try_exec)
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec_line +
           "\nTryExec=" + try_exec + "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
}

// Sets or unsets an environment variable for one test, restoring it after.
class ScopedVariable final {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class Autostart : public testing::Test {
protected:
    Autostart()
        : root(fs::temp_directory_path() /
               ("agent-autostart-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name())),
          home("HOME", (root / "home").string()),
          config("XDG_CONFIG_HOME", (root / "config").string())
    {
        fs::create_directories(root / "home");
    }
    ~Autostart() override { fs::remove_all(root); }

    fs::path entry(const std::string& name = "TimeTrackingAgent") const
    {
        return root / "config" / "autostart" / (name + ".desktop");
    }

    fs::path root;
    ScopedVariable home;
    ScopedVariable config;
};

TEST_F(Autostart, EnableWritesAnEntryThatRunsThisExecutable)
{
    ASSERT_TRUE(set_windows_startup());
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(read_file(entry()), expected_entry("TimeTrackingAgent", "\"" + self + "\"", self));

    // Enabling again replaces the entry and leaves nothing else behind.
    ASSERT_TRUE(set_windows_startup(true));
    EXPECT_EQ(read_file(entry()), expected_entry("TimeTrackingAgent", "\"" + self + "\"", self));
    EXPECT_EQ(
        std::distance(fs::directory_iterator(entry().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(Autostart, DisablingTwiceSucceedsBothTimes)
{
    ASSERT_TRUE(set_windows_startup(true, "Agent"));
    ASSERT_TRUE(fs::exists(entry("Agent")));
    EXPECT_TRUE(set_windows_startup(false, "Agent"));
    EXPECT_FALSE(fs::exists(entry("Agent")));
    EXPECT_TRUE(set_windows_startup(false, "Agent"));
}

TEST_F(Autostart, DisablingWithoutAnyAutostartFolderSucceeds)
{
    EXPECT_TRUE(set_windows_startup(false));
    EXPECT_FALSE(fs::exists(root / "config"));
}

TEST_F(Autostart, PathWithShellAndFieldCodeCharactersIsQuoted)
{
    const fs::path folder = root / "odd $HOME `x` \"q\" 100% back\\slash";
    fs::create_directories(folder);
    const fs::path program = folder / "agent";
    fs::copy_file(probe_child_path(), program);
    fs::permissions(program, fs::perms::owner_all);

    ChildProcess child({program.string(), "autostart", "1", "Odd"});
    EXPECT_EQ(child.read_line(), "true");
    child.wait();

    // String escapes (\\ for \) wrap the Exec quoting (\" \$ \` \\ and %%).
    const std::string exec =
        "\"" + root.string() +
        "/odd \\\\$HOME \\\\`x\\\\` \\\\\"q\\\\\" 100%% back\\\\\\\\slash/agent\"";
    // TryExec is a plain path: only the string escapes.
    const std::string try_exec = root.string() + "/odd $HOME `x` \"q\" 100% back\\\\slash/agent";
    EXPECT_EQ(read_file(entry("Odd")), expected_entry("Odd", exec, try_exec));
}

TEST_F(Autostart, FolderFollowsTheBaseDirectoryRules)
{
    struct Case {
        const char* name;
        std::optional<std::string> xdg_config_home;
        fs::path expected_folder;
    };
    const Case cases[] = {
        {"explicit", (root / "elsewhere").string(), root / "elsewhere" / "autostart"},
        {"unset", std::nullopt, root / "home" / ".config" / "autostart"},
        {"empty", std::string(), root / "home" / ".config" / "autostart"},
        {"relative", std::string("relative/config"), root / "home" / ".config" / "autostart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVariable xdg("XDG_CONFIG_HOME", c.xdg_config_home);
        ASSERT_TRUE(set_windows_startup(true, "Where"));
        EXPECT_TRUE(fs::exists(c.expected_folder / "Where.desktop"));
        ASSERT_TRUE(set_windows_startup(false, "Where"));
        EXPECT_FALSE(fs::exists(c.expected_folder / "Where.desktop"));
    }
}

TEST_F(Autostart, FailuresReturnFalse)
{
    {
        SCOPED_TRACE("no home at all: nothing to register in, silently");
        const ScopedVariable no_home("HOME", std::nullopt);
        const ScopedVariable no_config("XDG_CONFIG_HOME", std::nullopt);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(set_windows_startup());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    {
        SCOPED_TRACE("a name that would leave the autostart folder");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(set_windows_startup(true, "../escape"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Failed to set Windows startup: invalid application name: ../escape\n");
        EXPECT_FALSE(fs::exists(root / "config" / "escape.desktop"));
    }
    {
        SCOPED_TRACE("the autostart folder cannot be created");
        std::ofstream(root / "config") << "a file where the folder should be";
        testing::internal::CaptureStdout();
        EXPECT_FALSE(set_windows_startup(true));
        EXPECT_EQ(
            testing::internal::GetCapturedStdout().rfind("Failed to set Windows startup: ", 0), 0u);
    }
}

TEST(DesktopEntryText, ExecArgumentsAndValuesAreEscaped)
{
    struct Case {
        std::string raw;
        std::string quoted;
        std::string value;
    };
    const Case cases[] = {
        {"/opt/agent/bin/agent", "\"/opt/agent/bin/agent\"", "/opt/agent/bin/agent"},
        {"/a b/c", "\"/a b/c\"", "/a b/c"},
        {"a\"b", "\"a\\\"b\"", "a\"b"},
        {"a`b$c", "\"a\\`b\\$c\"", "a`b$c"},
        {"a\\b", "\"a\\\\b\"", "a\\\\b"},
        {"50%", "\"50%%\"", "50%"},
        {"line\nbreak\ttab\rret", "\"line\nbreak\ttab\rret\"", "line\\nbreak\\ttab\\rret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(desktop_entry::quote_exec_argument(c.raw), c.quoted);
        EXPECT_EQ(desktop_entry::escape_value(c.raw), c.value);
    }
}

TEST(DesktopEntryText, ANameCannotAddKeysToTheEntry)
{
    const std::string entry = desktop_entry::autostart_entry("Agent\nExec=evil", "/bin/agent");
    EXPECT_EQ(entry, expected_entry("Agent\\nExec=evil", "\"/bin/agent\"", "/bin/agent"));
}

} // namespace
