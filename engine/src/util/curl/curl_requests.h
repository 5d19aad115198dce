#pragma once
// HTTP requests. A GET carries its parameters in the query string, a POST as a JSON body (with the
// JSON headers and the cookie file). The reply comes back as bytes, as a JSON object or as a JSON
// array, either from a blocking transfer on the calling thread or through a callback:
//
//   curl_utils::request(program.eventQueue(), scope, 1, "https://...", params,
//                       [this](curl_utils::JsonResult result) { ... });   // later, on the queue's thread
//
// The asynchronous forms run the transfer on the global worker pool and deliver the record on the
// caller's event queue, unless the caller's scope (WatcherMaster) has cancelled or gone by then:
// a cancelled request is skipped while queued, stopped during the transfer, or dropped after it,
// and its callback is never called. Failures never raise; they are reported in the record.
//
// Every transfer: a 20 s connection limit, the stall limit of curl_utils::stallSeconds, redirects
// followed (from an https URL only to https), peer verification against the archive's bundle.

#include <string>
#include <string_view>

#include "util/co/event_queue.h"
#include "util/co/watcher.h"
#include "util/curl/curl_results.h"
#include "util/json/object.h"
#include "util/types.h"

class WorkerPool;

namespace curl_utils {

// Blocking transfers. `watcher` serves only for cancellation and must outlive the call; the
// parameters may be null (a POST then sends "{}").
PlainResult getPlain(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params);
PlainResult postPlain(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params);
JsonResult getJson(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params);
JsonResult postJson(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params);
JsonArrayResult getJsonArray(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params);
JsonArrayResult postJsonArray(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params);

// The same by a method flag: 0 GET, anything else POST.
PlainResult downloadSync(Watcher& watcher, int method, const std::string& url, const Shared<ojson::Object>& params);
JsonResult requestSync(Watcher& watcher, int method, const std::string& url, const Shared<ojson::Object>& params);
JsonArrayResult requestArraySync(Watcher& watcher, int method, const std::string& url,
                                 const Shared<ojson::Object>& params);

// Asynchronous requests on the global worker pool.
void download(const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
              Shared<ojson::Object> params, ResultFunction<PlainResult> callback);
void request(const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
             Shared<ojson::Object> params, ResultFunction<JsonResult> callback);
void requestArray(const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
                  Shared<ojson::Object> params, ResultFunction<JsonArrayResult> callback);

// The same on a pool of the caller's choosing.
void download(WorkerPool& pool, const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
              Shared<ojson::Object> params, ResultFunction<PlainResult> callback);
void request(WorkerPool& pool, const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
             Shared<ojson::Object> params, ResultFunction<JsonResult> callback);
void requestArray(WorkerPool& pool, const SharedEventQueue& queue, WatcherMaster& scope, int method,
                  std::string_view url, Shared<ojson::Object> params, ResultFunction<JsonArrayResult> callback);

}  // namespace curl_utils
