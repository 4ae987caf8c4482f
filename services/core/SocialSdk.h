#pragma once
// The social network SDK's place in the start-up. This platform has no such SDK: initialising
// says so in the log and marks it initialised, so the start-up's step is seen to run.
namespace farmshop {

class SocialSdk {
public:
    void Init();
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace farmshop
