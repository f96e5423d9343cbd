// Web addresses opened by the desktop's own shell, with the player's rights.
#include <windows.h>
#include <exdisp.h>
#include <servprov.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "platform/win32/Handle.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/WideText.h"

namespace qv::win32 {

namespace {

std::wstring Wide(const std::string& text) { return WideOf(text, CP_ACP); }

// COM on this thread for the owner's lifetime, when the library is there.
class ComApartment {
 public:
  ComApartment() {
    static const auto initialize = SystemFunction<decltype(&::CoInitializeEx)>("ole32.dll", "CoInitializeEx");
    initialized_ = initialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
  }
  ~ComApartment() {
    static const auto uninitialize = SystemFunction<decltype(&::CoUninitialize)>("ole32.dll", "CoUninitialize");
    if (initialized_ && uninitialize) uninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialized_ = false;
};

}  // namespace

bool OpenThroughDesktopShell(const std::string& target) {
  static const auto createInstance = SystemFunction<decltype(&::CoCreateInstance)>("ole32.dll", "CoCreateInstance");
  static const auto allocString = SystemFunction<decltype(&::SysAllocString)>("oleaut32.dll", "SysAllocString");
  static const auto freeString = SystemFunction<decltype(&::SysFreeString)>("oleaut32.dll", "SysFreeString");
  if (!createInstance || !allocString || !freeString) return false;
  ComApartment apartment;

  // The desktop window's shell view, and through it the shell's dispatch interface of the
  // Explorer that runs the desktop.
  ComPtr<IShellWindows> windows;
  if (FAILED(createInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                            ReceiveInterface(windows)))) {
    return false;
  }
  VARIANT location{};
  VARIANT root{};
  location.vt = VT_I4;
  location.lVal = CSIDL_DESKTOP;
  LONG desktop = 0;
  ComPtr<IDispatch> desktopDispatch;
  if (windows.Get()->FindWindowSW(&location, &root, SWC_DESKTOP, &desktop, SWFO_NEEDDISPATCH,
                                  desktopDispatch.Receive()) != S_OK ||
      !desktopDispatch) {
    return false;
  }
  ComPtr<IServiceProvider> services;
  ComPtr<IShellBrowser> browser;
  ComPtr<IShellView> view;
  ComPtr<IDispatch> background;
  ComPtr<IShellFolderViewDual> folderView;
  ComPtr<IDispatch> application;
  ComPtr<IShellDispatch2> shell;
  if (FAILED(desktopDispatch.Get()->QueryInterface(IID_IServiceProvider, ReceiveInterface(services))) ||
      FAILED(services.Get()->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, ReceiveInterface(browser))) ||
      FAILED(browser.Get()->QueryActiveShellView(view.Receive())) || !view ||
      FAILED(view.Get()->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, ReceiveInterface(background))) ||
      FAILED(background.Get()->QueryInterface(IID_IShellFolderViewDual, ReceiveInterface(folderView))) ||
      FAILED(folderView.Get()->get_Application(application.Receive())) || !application ||
      FAILED(application.Get()->QueryInterface(IID_IShellDispatch2, ReceiveInterface(shell)))) {
    return false;
  }
  BSTR file = allocString(Wide(target).c_str());
  if (!file) return false;
  VARIANT none{};
  VARIANT show{};
  show.vt = VT_I4;
  show.lVal = SW_SHOWNORMAL;
  const HRESULT opened = shell.Get()->ShellExecute(file, none, none, none, show);
  freeString(file);
  return SUCCEEDED(opened);
}

void Win32Shell::OpenAddress(const std::string& address) {
  // As the usual URL opener does: an address with a blank is quoted (file addresses aside).
  std::string target = address;
  if (target.find(' ') != std::string::npos && target.rfind("file://", 0) != 0) target = "\"" + target + "\"";
  // The launcher runs with administrator rights, and a browser it started itself would run
  // with them too: the desktop's shell opens the address with the player's ordinary rights.
  if (OpenThroughDesktopShell(target)) return;
  // No desktop shell to ask (another shell than Explorer, a session without a desktop): the
  // launcher's own call is all there is. Its outcome is not looked at: a link that cannot be
  // opened fails silently.
  static const auto shellExecute = SystemFunction<decltype(&::ShellExecuteW)>("shell32.dll", "ShellExecuteW");
  if (shellExecute) (void)shellExecute(nullptr, nullptr, Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32Shell::OpenFolder(const std::string& folder) {
  // As with addresses: a file manager the launcher started would run with its rights.
  if (OpenThroughDesktopShell(folder)) return;
  static const auto shellExecute = SystemFunction<decltype(&::ShellExecuteW)>("shell32.dll", "ShellExecuteW");
  if (shellExecute) (void)shellExecute(nullptr, L"explore", Wide(folder).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace qv::win32
