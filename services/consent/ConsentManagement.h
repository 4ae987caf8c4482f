#pragma once
// The root's entry point that gives the consent manager this game's consent services. The order
// of registration is the flow's: the terms of service are asked first, then the consent
// platform's form.
namespace farmshop {

class CMPService;
class ConsentManager;
class TOSService;

class ConsentManagement {
public:
    ConsentManagement(ConsentManager& manager, TOSService& tosService, CMPService& cmpService)
        : _manager(manager), _tosService(tosService), _cmpService(cmpService) {}

    void Initialize();

private:
    ConsentManager& _manager;
    TOSService& _tosService;
    CMPService& _cmpService;
};

}  // namespace farmshop
