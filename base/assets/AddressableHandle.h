#pragma once
// One load of the addressable asset store, as its caller sees it: status, progress, result
// and release. A handle stays valid until it is released; the asset it holds stays loaded
// for as long as a valid handle to it exists.
#include <any>
#include <memory>
#include <string>

enum class AddressableStatus { None = 0, Succeeded = 1, Failed = 2 };

class AddressableHandle {
public:
    virtual ~AddressableHandle() = default;

    // False once released.
    virtual bool IsValid() const = 0;
    virtual AddressableStatus Status() const = 0;
    virtual bool IsDone() const = 0;
    // 0..1.
    virtual float PercentComplete() const = 0;
    // What the load made, once succeeded: a std::shared_ptr<T> for one asset, a
    // std::vector<std::shared_ptr<T>> for a label, a std::vector<std::string> of locations
    // for a location lookup. Empty otherwise.
    virtual std::any Result() const = 0;
    // Set when the load ended with an error (a missing asset, a broken bundle); empty when it
    // simply did not succeed.
    virtual std::string Error() const = 0;
    // Drops the handle's hold on its asset; nothing once released.
    virtual void Release() = 0;
};

using AddressableHandlePtr = std::shared_ptr<AddressableHandle>;
