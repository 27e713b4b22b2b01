// ShareListener: state reports of the generic share module, delivered on the main thread.
//
// A report goes to every listener registered at the moment it is delivered (by
// `kit::advance`). Listeners are not owned: remove one before it goes.
#pragma once

#include <string>

namespace kit {

enum class ShareState { None, Begin, Success, Fail, Cancelled };

struct ShareResponse {
    ShareState state = ShareState::None;
    std::string error;  // why a share failed; empty otherwise
};

class ShareListener {
public:
    virtual ~ShareListener() = default;
    virtual void onShareState(const ShareResponse& response) = 0;
};

}  // namespace kit
