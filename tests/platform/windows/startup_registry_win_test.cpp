// Start at logon through the per-user Run key, read back with the registry API.

#include "platform/platform_probes.h"
#include "win_test_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct RunValue {
    DWORD type = 0;
    std::wstring data;
};

std::wstring widen(const std::string& utf8)
{
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// The named value under HKCU\...\Run, or nothing when it does not exist.
std::optional<RunValue> read_run_value(const std::wstring& name)
{
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type,
                     nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type,
                     data.data(), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    data.resize(wcsnlen(data.c_str(), data.size()));
    return RunValue{type, data};
}

void write_run_value(const std::wstring& name, const RunValue& value)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, name.c_str(), value.type, value.data.c_str(),
                    static_cast<DWORD>((value.data.size() + 1) * sizeof(wchar_t)));
}

void delete_run_value(const std::wstring& name)
{
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, name.c_str());
}

// Each case registers under one value name; whatever was there before (on a
// developer's machine, the real agent's entry) is put back afterwards.
class StartupRegistryWin : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        name_ = widen(GetParam());
        saved_ = read_run_value(name_);
    }
    void TearDown() override
    {
        delete_run_value(name_);
        if (saved_)
            write_run_value(name_, *saved_);
    }
    bool call(bool enable) const
    {
        return std::string(GetParam()) == "TimeTrackingAgent"
                   ? set_windows_startup(enable)
                   : set_windows_startup(enable, GetParam());
    }
    std::wstring expected_command() const { return L"\"" + win_test::own_exe_path() + L"\""; }

    std::wstring name_;
    std::optional<RunValue> saved_;
};

TEST_P(StartupRegistryWin, EnableWritesQuotedExecutablePathAsString)
{
    delete_run_value(name_);
    ASSERT_TRUE(call(true));
    const auto value = read_run_value(name_);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value->data, expected_command());
}

TEST_P(StartupRegistryWin, EnableReplacesAnOlderValue)
{
    write_run_value(name_, RunValue{REG_EXPAND_SZ, L"C:\\Old\\agent.exe --minimized"});
    ASSERT_TRUE(call(true));
    ASSERT_TRUE(call(true));
    const auto value = read_run_value(name_);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value->data, expected_command());
}

TEST_P(StartupRegistryWin, DisableRemovesTheValueAndSucceedsTwice)
{
    ASSERT_TRUE(call(true));
    ASSERT_TRUE(read_run_value(name_).has_value());
    EXPECT_TRUE(call(false));
    EXPECT_FALSE(read_run_value(name_).has_value());
    EXPECT_TRUE(call(false)) << "a missing value is not an error";
    EXPECT_FALSE(read_run_value(name_).has_value());
}

INSTANTIATE_TEST_SUITE_P(ValueNames, StartupRegistryWin,
                         ::testing::Values("TimeTrackingAgent", "AgentProbe Test \xc3\xa9"),
                         [](const auto& info) { return info.index == 0 ? "Default" : "Custom"; });

TEST(StartupRegistryWinOthers, LeavesOtherValuesAlone)
{
    const std::wstring other = L"AgentProbeNeighbour";
    write_run_value(other, RunValue{REG_SZ, L"\"C:\\Neighbour\\n.exe\""});
    EXPECT_TRUE(set_windows_startup(true, "AgentProbeSelf"));
    EXPECT_TRUE(set_windows_startup(false, "AgentProbeSelf"));
    const auto kept = read_run_value(other);
    delete_run_value(other);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->data, L"\"C:\\Neighbour\\n.exe\"");
}

// An uninstaller or a tidy-up tool may remove the emptied Run key itself. With
// HKCU redirected (for this process only) to a fresh key that has no Run key,
// registering must create it and unregistering must still succeed.
TEST(StartupRegistryWinOthers, WorksWhenTheRunKeyIsMissing)
{
    const wchar_t hive[] = L"Software\\AgentProbeEmptyHive";
    RegDeleteTreeW(HKEY_CURRENT_USER, hive);
    HKEY redirected = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, hive, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &redirected, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, redirected), ERROR_SUCCESS);
    const bool removed_before = set_windows_startup(false, "AgentProbeSelf");
    const bool added = set_windows_startup(true, "AgentProbeSelf");
    const bool present = read_run_value(L"AgentProbeSelf").has_value();
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(redirected);
    RegDeleteTreeW(HKEY_CURRENT_USER, hive);
    EXPECT_TRUE(removed_before) << "no Run key means nothing is registered";
    EXPECT_TRUE(added);
    EXPECT_TRUE(present);
}

} // namespace
