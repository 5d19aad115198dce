#pragma once
// A Host for workspaces opened without a program window (tools, benchmarks, tests): no window,
// no sound, translations are the keys themselves, notifications and message boxes go to the log
// and no button is ever pressed.

#include "workspace/host.h"

namespace workspace {

class HeadlessHost : public Host {
public:
    HeadlessHost() : waiter_(std::make_shared<Waiter>()) {}

    Shared<Waiter> runnerWaiter() override { return waiter_; }
    bool isHeadless() const override { return true; }
    std::string translate(std::string_view key) override { return std::string(key); }
    void playSound(u32) override {}
    void notify(NotificationTitle title, std::string_view text) override;
    void showMessageBox(std::string text, NotificationTitle title, std::vector<MessageBoxButton> buttons,
                        WatcherMaster& scope, Func<void(std::string_view buttonId)> onButton) override;
    bool analysisOptionsEnabled() const override { return false; }
    Optional<std::string> cloudToken() override { return {}; }
    Optional<std::string> takeChangedOverlayLabelStyle() override { return {}; }
    uniqptr<zemlink::DashboardWindow> createZemlinkDashboard(Workspace& workspace, Func<void()> onClose) override;

private:
    Shared<Waiter> waiter_;
};

}  // namespace workspace
