/*
 * Gives COM clients an independent walk over a list of connections or connection points. Both
 * public functions go through Make to one template, which the Held and Copy overloads adapt to the
 * two item types. Copy takes a reference for each item stored or handed out, and the destructor
 * releases the stored ones.
 */
#include "library/Enumerators.h"

#include <new>

#include "library/SimpleObject.h"

namespace qbx::lib {
namespace {

IUnknown* Held(const CONNECTDATA& d) { return d.pUnk; }
IUnknown* Held(IConnectionPoint* p) { return p; }

CONNECTDATA Copy(const CONNECTDATA& d) {
  d.pUnk->AddRef();
  return d;
}
IConnectionPoint* Copy(IConnectionPoint* p) {
  p->AddRef();
  return p;
}

// One enumerator over items of type Item, for the interface IEnum.
template <class IEnum, class Item>
class Enumerator : public SimpleObject<IEnum> {
 public:
  Enumerator(const std::vector<Item>& items, std::size_t position) : position_(position) {
    // Reserving first keeps push_back from throwing once references are taken; the destructor does
    // not run for a half-built object.
    items_.reserve(items.size());
    for (const Item& i : items) items_.push_back(Copy(i));
  }
  ~Enumerator() override {
    for (const Item& i : items_) Held(i)->Release();
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG count, Item* out, ULONG* fetched) override {
    if (!out || (count > 1 && !fetched)) return E_POINTER;
    // With 3 items and position 2, a request for 5 copies one, sets fetched to 1 and returns
    // S_FALSE.
    ULONG n = 0;
    while (n < count && position_ < items_.size()) out[n++] = Copy(items_[position_++]);
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    // Comparing with what is left avoids a sum of position and count that could overflow.
    const std::size_t left = items_.size() - position_;
    if (count > left) {
      position_ = items_.size();
      return S_FALSE;
    }
    position_ += count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnum** out) override {
    if (!out) return E_POINTER;
    *out = new (std::nothrow) Enumerator(items_, position_);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::vector<Item> items_;
  std::size_t position_;
};

template <class IEnum, class Item>
HRESULT Make(const std::vector<Item>& items, IEnum** out) {
  // Running out of memory becomes an HRESULT here, because an exception must not cross into a COM
  // caller.
  try {
    *out = new Enumerator<IEnum, Item>(items, 0);
    return S_OK;
  } catch (const std::bad_alloc&) {
    *out = nullptr;
    return E_OUTOFMEMORY;
  }
}

}  // namespace

HRESULT MakeConnectionsEnumerator(const std::vector<CONNECTDATA>& items, IEnumConnections** out) {
  return Make(items, out);
}

HRESULT MakeConnectionPointsEnumerator(const std::vector<IConnectionPoint*>& items,
                                       IEnumConnectionPoints** out) {
  return Make(items, out);
}

}  // namespace qbx::lib
