/*
 * Embeds the system browser control as an OLE object in a parent window and keeps it on one page.
 * Open loads the OLE entry points at run time, creates the control and gives it a Site that serves
 * as its client site, in-place site and frame and answers its ambient download-control and silent
 * queries. It then activates the control in place, subscribes an Events sink to its
 * DWebBrowserEvents2 connection point and navigates to the address. Events cancels navigation to
 * any other address and every new window, and passes page-status updates to
 * processPendingMessages. Close undoes this in reverse order, and the destructor also balances a
 * successful OleInitialize.
 */
#include "launcher/src/win32/BrowserHost.h"

#include <exdisp.h>
#include <exdispid.h>
#include <mshtmdid.h>
#include <mshtmhst.h>
#include <ocidl.h>
#include <oleidl.h>

#include "platform/win32/SystemLibrary.h"

namespace qv::launcher::win32ui {

namespace {

constexpr DISPID kAmbientSilent = -5502;  // DISPID_AMBIENT_SILENT

// What the page may do: images only; no scripts, Java or ActiveX, and no dialogs.
constexpr long kDownloadControl = DLCTL_DLIMAGES | DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_DLACTIVEXCTLS |
                                  DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_BEHAVIORS | DLCTL_NO_CLIENTPULL | DLCTL_SILENT;

// Converts in two passes. The first call, with length -1, returns the size including the
// terminator, and the second writes into the string. For "ab", n is 3, the string holds 2
// characters, and the terminator lands in the slot std::string already keeps. A null or empty BSTR
// gives an empty string.
std::string Narrow(BSTR text) {
  if (!text) return {};
  const int n = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) ::WideCharToMultiByte(CP_ACP, 0, text, -1, s.data(), n, nullptr, nullptr);
  return s;
}

}  // namespace

using qv::win32::ComPtr;
using qv::win32::ReceiveInterface;
using qv::win32::SystemFunction;

// The COM references held only while a control is open. A cookie of 0 means no Advise subscription
// was made, and Close checks for that before calling Unadvise.
struct BrowserHost::State {
  ComPtr<IOleObject> object;
  ComPtr<IWebBrowser2> browser;
  ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
};

// The control's container: client site, in-place site and frame, and the ambient
// properties (the download control among them).
class BrowserHost::Site final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame, public IDispatch {
 public:
  // window_ is both the control's parent and its frame window, and bounds_ is reported as both the
  // position and the clip rectangle.
  Site(HWND window, RECT bounds) : window_(window), bounds_(bounds) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // IUnknown is answered through the IOleClientSite base, so every request for IUnknown returns
    // the same pointer and COM identity holds. Each successful answer adds a reference.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (iid == IID_IOleInPlaceSite || iid == IID_IOleWindow) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else if (iid == IID_IOleInPlaceFrame || iid == IID_IOleInPlaceUIWindow) {
      *out = static_cast<IOleInPlaceFrame*>(this);
    } else if (iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  // A plain counter that starts at 1 for the creator's reference. The object deletes itself when
  // the last reference is released.
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  // No container is offered, so the control cannot enumerate sibling objects.
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (shared by the in-place site and the frame)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    *out = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  // Hands out this object as the frame, with an added reference for the caller to release. No
  // separate document window is given, and no accelerator table.
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    *document = nullptr;
    *position = bounds_;
    *clip = bounds_;
    info->fMDIApp = FALSE;
    info->hwndFrame = window_;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow / IOleInPlaceFrame: no menus, tool bars or accelerators of its own.
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE tells the control that the frame did not handle the keystroke.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  // IDispatch: the ambient properties the control asks its container for.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Only two ambient properties are answered. The download flags go back as VT_I4, and the control
  // reads them again when Open calls OnAmbientPropertyChange. The silent property is answered as
  // true. Any other id, or a null result, gets DISP_E_MEMBERNOTFOUND, so the control falls back to
  // its own default.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    if (id == DISPID_AMBIENT_DLCONTROL && result) {
      *result = VARIANT{};
      result->vt = VT_I4;
      result->lVal = kDownloadControl;
      return S_OK;
    }
    if (id == kAmbientSilent && result) {
      *result = VARIANT{};
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_TRUE;
      return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  HWND window_;
  RECT bounds_;
  ULONG references_ = 1;
};

// DWebBrowserEvents2: page-status updates, and the refusals.
class BrowserHost::Events final : public IDispatch {
 public:
  // address_ is the only URL a navigation may target. host_ is used only to reach
  // processPendingMessages.
  Events(std::string address, BrowserHost& host) : address_(std::move(address)), host_(host) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // Arguments arrive last first.
    auto cancel = [&](UINT index) {
      // The index counts from the end, so the last declared parameter is 0. Nothing is written
      // unless the argument is in range and really is a by-reference VARIANT_BOOL.
      if (params && index < params->cArgs && params->rgvarg[index].vt == (VT_BYREF | VT_BOOL)) {
        *params->rgvarg[index].pboolVal = VARIANT_TRUE;
      }
    };
    switch (id) {
      case DISPID_BEFORENAVIGATE2: {  // (pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
        std::string url;
        // URL is the second of seven declared arguments, so reversed it sits at 7 - 1 - 1 = 5. It
        // may arrive wrapped in a by-reference VARIANT, and one level is unwrapped. Any other
        // shape leaves url empty, and the comparison below treats that like any other address.
        if (params && params->cArgs == 7) {
          VARIANT* v = &params->rgvarg[5];
          if (v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
          if (v->vt == VT_BSTR) url = Narrow(v->bstrVal);
        }
        // The panel shows its one page and goes nowhere else.
        if (url != address_) cancel(0);
        return S_OK;
      }
      case DISPID_NEWWINDOW2:  // (ppDisp, Cancel)
        // Cancel is the last of two arguments, so index 0.
        cancel(0);
        return S_OK;
      case DISPID_NEWWINDOW3:  // (ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl)
        // Cancel is the second of five arguments, so reversed it sits at 5 - 1 - 1 = 3.
        cancel(3);
        return S_OK;
      case DISPID_UPDATEPAGESTATUS:
        // The callback is optional; an empty std::function is skipped.
        if (host_.processPendingMessages) host_.processPendingMessages();
        return S_OK;
      // Every other event is acknowledged and ignored.
      default:
        return S_OK;
    }
  }

 private:
  std::string address_;
  BrowserHost& host_;
  ULONG references_ = 1;
};

// Calls Close first so that a second Open starts from nothing. The four function pointers are
// resolved once per process, on the first Open. If any is missing, Open returns false before
// anything is created.
bool BrowserHost::Open(HWND parent, const RECT& bounds, const std::string& address) {
  Close();
  // COM is loaded for the browser alone, the first time it is asked for.
  static const auto oleInitialize = SystemFunction<decltype(&::OleInitialize)>("ole32.dll", "OleInitialize");
  static const auto createInstance = SystemFunction<decltype(&::CoCreateInstance)>("ole32.dll", "CoCreateInstance");
  static const auto allocString = SystemFunction<decltype(&::SysAllocString)>("oleaut32.dll", "SysAllocString");
  static const auto freeString = SystemFunction<decltype(&::SysFreeString)>("oleaut32.dll", "SysFreeString");
  if (!oleInitialize || !createInstance || !allocString || !freeString) return false;
  // Set at most once, and only on success; later calls to Open skip it. A failed attempt leaves
  // the flag false, so the next Open tries again and the destructor never uninitializes what was
  // not initialized.
  if (!oleInitialized_) oleInitialized_ = SUCCEEDED(oleInitialize(nullptr));
  // Kept local until the control exists, so a failed creation leaves state_ null and Close has
  // nothing to undo.
  auto state = std::make_unique<State>();
  if (FAILED(createInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                            ReceiveInterface(state->object)))) {
    return false;
  }
  state_ = std::move(state);
  site_.Reset(new Site(parent, bounds));
  events_.Reset(new Events(address, *this));
  IOleObject* object = state_->object.Get();
  // The site must be attached before the notification below, so that the control can query it. The
  // notification makes it re-read the download flags from Site::Invoke.
  object->SetClientSite(site_.Get());
  if (ComPtr<IOleControl> control; SUCCEEDED(object->QueryInterface(IID_IOleControl, ReceiveInterface(control)))) {
    control.Get()->OnAmbientPropertyChange(DISPID_AMBIENT_DLCONTROL);
  }
  // DoVerb takes a non-const rectangle, so a copy of bounds is passed.
  RECT area = bounds;
  if (FAILED(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, parent, &area)) ||
      FAILED(object->QueryInterface(IID_IWebBrowser2, ReceiveInterface(state_->browser)))) {
    // Tears down the object, site and sink created so far.
    Close();
    return false;
  }
  IWebBrowser2* browser = state_->browser.Get();
  browser->put_Silent(VARIANT_TRUE);
  if (ComPtr<IConnectionPointContainer> container;
      SUCCEEDED(browser->QueryInterface(IID_IConnectionPointContainer, ReceiveInterface(container)))) {
    // The subscription is optional. If either step fails, cookie stays 0 and Close skips Unadvise.
    if (SUCCEEDED(container.Get()->FindConnectionPoint(DIID_DWebBrowserEvents2, state_->point.Receive()))) {
      state_->point.Get()->Advise(events_.Get(), &state_->cookie);
    }
  }
  // n includes the terminator, so wide ends with the terminator and c_str sees the whole address.
  // If the conversion fails, n is 0 and wide is empty.
  const int n = ::MultiByteToWideChar(CP_ACP, 0, address.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, address.c_str(), -1, wide.data(), n);
  VARIANT url{};
  url.vt = VT_BSTR;
  // The BSTR lives only for the Navigate2 call. The VT_EMPTY variants leave flags, target frame,
  // post data and headers at their defaults.
  url.bstrVal = allocString(wide.c_str());
  VARIANT empty{};
  browser->Navigate2(&url, &empty, &empty, &empty, &empty);
  freeString(url.bstrVal);
  // Reports success once navigation has been requested; the result of Navigate2 is not checked.
  return true;
}

// Unadvise comes first, so that no more events reach the sink. The object is then closed without
// saving, and its client site is detached so that the control drops its reference to Site before
// the host releases its own. Calling Close with nothing open only resets the two empty pointers.
void BrowserHost::Close() {
  if (state_) {
    if (state_->point && state_->cookie) state_->point.Get()->Unadvise(state_->cookie);
    state_->point.Reset();
    state_->browser.Reset();
    if (state_->object) {
      state_->object.Get()->Close(OLECLOSE_NOSAVE);
      state_->object.Get()->SetClientSite(nullptr);
    }
    state_.reset();
  }
  site_.Reset();
  events_.Reset();
}

BrowserHost::BrowserHost() = default;

// Close runs first, so every COM object is released before OleUninitialize. That call is paired
// with the one successful OleInitialize.
BrowserHost::~BrowserHost() {
  Close();
  if (oleInitialized_) {
    static const auto oleUninitialize = SystemFunction<decltype(&::OleUninitialize)>("ole32.dll", "OleUninitialize");
    if (oleUninitialize) oleUninitialize();
  }
}

}  // namespace qv::launcher::win32ui
