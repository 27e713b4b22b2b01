// FacebookListener: results of the Facebook module, delivered on the main thread.
//
// The module keeps a non-owning pointer to its listener: remove it
// (`PluginFacebook::removeListener`) before the listener goes. Results are delivered when
// `kit::advance` runs, never from inside the call that requested them. The four core
// callbacks must be implemented; the others default to doing nothing.
#pragma once

#include <string>

namespace kit {

class FacebookListener {
public:
    virtual ~FacebookListener() = default;

    // A login finished: `ok` tells whether the player is now logged in.
    virtual void onLogin(bool ok, const std::string& message) = 0;
    // A share dialog was completed, failed or cancelled by the player.
    virtual void onSharedSuccess(const std::string& message) = 0;
    virtual void onSharedFailed(const std::string& message) = 0;
    virtual void onSharedCancel() = 0;

    // Graph requests, permissions, friends, invitations and the user's profile (unused here).
    virtual void onAPI(const std::string& /*tag*/, const std::string& /*json*/) {}
    virtual void onPermission(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onFetchFriends(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onRequestInvitableFriends(const std::string& /*json*/) {}
    virtual void onInviteFriendsWithInviteIdsResult(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onInviteFriendsResult(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onGetUserInfo(const std::string& /*json*/) {}
};

}  // namespace kit
