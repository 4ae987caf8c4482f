#pragma once
// The root's entry point that gives the consent manager this game's consent services. The order
// of registration is the flow's: the terms of service are asked first.
namespace farmshop {

class ConsentManager;
class TOSService;

class ConsentManagement {
public:
    ConsentManagement(ConsentManager& manager, TOSService& tosService)
        : _manager(manager), _tosService(tosService) {}

    void Initialize();

private:
    ConsentManager& _manager;
    TOSService& _tosService;
};

}  // namespace farmshop
