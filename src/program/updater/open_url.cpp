#include "program/updater/open_url.h"

#include "program/updater/service_address.h"
#include "util/dialogs/child_process.h"
#include "util/log.h"

namespace updater {

bool openUrl(const std::string& url) {
    if (!isHttpsUrl(url)) {
        log::write(log::Warn, "Refused to open a non-https address");
        return false;
    }
    ChildProcess opener;
    if (!opener.start({"xdg-open", url})) {
        log::write(log::Warn, "Cannot start xdg-open");
        return false;
    }
    // xdg-open hands the address over and returns; a browser it starts is not its child.
    if (!opener.waitFinished(5000)) log::write(log::Warn, "xdg-open did not finish in time");
    return true;
}

}  // namespace updater
