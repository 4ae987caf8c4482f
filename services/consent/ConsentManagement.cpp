/*
 * Hands both consent services to the manager; run Initialize once, since registration does not
 * check for duplicates.
 */
#include "services/consent/ConsentManagement.h"

#include "services/consent/CMPService.h"
#include "services/consent/ConsentManager.h"
#include "services/consent/TOSService.h"

namespace farmshop {

void ConsentManagement::Initialize() {
    _manager.RegisterConsentService(_tosService);
    _manager.RegisterConsentService(_cmpService);
}

}  // namespace farmshop
