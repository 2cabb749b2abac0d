#pragma once
// The store fixture with the workshop's own shared static put back around each test.

#include "game/workshop/oficinasom.hpp"
#include "tests/game/stores/store_fixture.hpp"

namespace workshop_test {

using namespace store_test;

class WorkshopFixture : public StoreFixture {
  protected:
    void ResetStatics() override {
        StoreFixture::ResetStatics();
        game::oficinasom::ResetStatics();
    }
};

}  // namespace workshop_test
