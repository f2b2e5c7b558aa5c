/*
 * Gives controls a name or description for screen readers by answering WM_GETOBJECT with a wrapper
 * around the control's standard accessible object. Two routes lead to the same Answer function: a
 * subclass procedure, whose texts travel as its reference data, and a superclassed static label,
 * whose texts hang from its extra window bytes. In both, the texts are a heap object that the
 * window owns and deletes on WM_NCDESTROY. The system functions are looked up at the first
 * request, and when they cannot be had the control answers for itself.
 */
#include "win/screen_reader_names.h"

#include <commctrl.h>
#include <oleacc.h>

#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "win/handles.h"
#include "win/text.h"


namespace win {
namespace {

// The calls of oleacc.dll and oleaut32.dll this needs, found when a reader
// first asks: as imports, both libraries (and COM) would be loaded before the
// window shows, for every user. An answer is handed over through COM, which
// is started then on the window's thread (single-threaded apartment; a thread
// that started it already keeps its own).
struct Accessibility {
  // decltype takes just the signature from the headers; as the functions are not called by name,
  // no import is created. Each pointer stays null if its function is not found.
  decltype(&CreateStdAccessibleObject) create_standard = nullptr;
  decltype(&LresultFromObject) answer = nullptr;
  decltype(&SysAllocStringLen) allocate_text = nullptr;

  // Loaded once, on the first call. A failure is kept as well, so later requests do not try again.
  static const Accessibility& Get() {
    static const Accessibility loaded = Load();
    return loaded;
  }

 private:
  static Accessibility Load() {
    Accessibility calls;
    // The libraries stay loaded, and COM started, for the rest of the run.
    if (const HMODULE ole = LoadLibraryW(L"ole32.dll")) {
      const auto start_com = reinterpret_cast<decltype(&CoInitializeEx)>(
          reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
      const HRESULT started = start_com != nullptr ? start_com(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
      // S_FALSE, for a thread that had already started COM the same way, counts as success.
      // RPC_E_CHANGED_MODE means COM is running in the other threading mode, which will do. After
      // any other failure the pointers are returned null, and Answer gives 0.
      if (FAILED(started) && started != RPC_E_CHANGED_MODE) return calls;
    }
    if (const HMODULE oleacc = LoadLibraryW(L"oleacc.dll")) {
      calls.create_standard = reinterpret_cast<decltype(&CreateStdAccessibleObject)>(
          reinterpret_cast<void*>(GetProcAddress(oleacc, "CreateStdAccessibleObject")));
      calls.answer = reinterpret_cast<decltype(&LresultFromObject)>(
          reinterpret_cast<void*>(GetProcAddress(oleacc, "LresultFromObject")));
    }
    if (const HMODULE oleaut = LoadLibraryW(L"oleaut32.dll"))
      calls.allocate_text = reinterpret_cast<decltype(&SysAllocStringLen)>(
          reinterpret_cast<void*>(GetProcAddress(oleaut, "SysAllocStringLen")));
    return calls;
  }
};

struct Texts {
  std::u16string name;
  std::u16string description;
};

// Child id 0 stands for the object itself. Other ids name parts inside the control, which keep
// their own names and descriptions.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The control's standard accessible object, with the name and description
// given here in place of its own.
class DescribedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to the standard object.
  DescribedAccessible(IAccessible* standard, const Texts& texts) : standard_(standard), texts_(texts) {}
  DescribedAccessible(const DescribedAccessible&) = delete;
  DescribedAccessible& operator=(const DescribedAccessible&) = delete;

  // These three interfaces must lead to this object, or the reader would get the standard one
  // without the texts. Every pointer handed out carries a reference, hence the AddRef.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return standard_->QueryInterface(id, object);  // the standard object's other faces
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Copied to a local because the member no longer exists after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argument_error) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argument_error);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // An empty text falls through to the standard object, so a label can be given a description
    // and still keep its window text as its name.
    if (IsSelf(child) && !texts_.name.empty()) return Copy(texts_.name, name);
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsSelf(child) && !texts_.description.empty()) return Copy(texts_.description, description);
    return standard_->get_accDescription(child, description);
  }

  // From here on every call goes to the standard object unchanged, so role, state, value and
  // position remain the control's own.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can be neither put on the stack nor deleted from outside: Release
  // is what ends it.
  ~DescribedAccessible() = default;

  // Makes a new BSTR, which the caller has to free. allocate_text is not checked here, because
  // Answer creates this object only after finding all three functions.
  static HRESULT Copy(const std::u16string& text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = Accessibility::Get().allocate_text(reinterpret_cast<const OLECHAR*>(text.data()),
                                              static_cast<UINT>(text.size()));
    // SysAllocStringLen reports a lack of memory by returning null.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  ComPtr<IAccessible> standard_;
  Texts texts_;
  // Starts at 1 for the creator's reference, which the ComPtr in Answer holds and gives up at the
  // end of that function.
  ULONG references_ = 1;
};

// The answer to a reader's WM_GETOBJECT for the control's client object, or 0
// to let the control give its own.
LRESULT Answer(HWND control, WPARAM wparam, const Texts& texts) {
  const Accessibility& calls = Accessibility::Get();
  // All three are needed: the text allocator is used only later, when the reader asks for a name
  // or description, and by then it is too late to fall back on the control's own answer.
  if (calls.create_standard == nullptr || calls.answer == nullptr || calls.allocate_text == nullptr) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(calls.create_standard(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard))))
    return 0;
  // The answer takes a reference of its own.
  const ComPtr<IAccessible> described(new DescribedAccessible(standard, texts));
  // LresultFromObject turns the object into a value that only the reader's side can turn back into
  // an interface. It must be returned from the window procedure as it is.
  return calls.answer(__uuidof(IAccessible), wparam, described.Get());
}

// The subclass procedure for controls of any class; `data` is the Texts that
// DescribeForScreenReaders handed over.
LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR /*id*/,
                           DWORD_PTR data) {
  auto* texts = reinterpret_cast<Texts*>(data);
  switch (message) {
    case WM_GETOBJECT:
      // Compared as 32 bits: OBJID_CLIENT is -4, and a sender may pass it as 0x00000000FFFFFFFC,
      // which as a 64-bit value would not match.
      if (static_cast<LONG>(lparam) == OBJID_CLIENT)
        if (const LRESULT answer = Answer(control, wparam, *texts)) return answer;
      break;
    case WM_NCDESTROY:
      // The procedure and the id 0 must be those given to SetWindowSubclass, or the subclass is
      // not found. It is removed before the texts are deleted, so no later message can arrive with
      // a dangling pointer; this last one is still passed on below.
      RemoveWindowSubclass(control, &Procedure, 0);
      delete texts;
      break;
    default:
      break;
  }
  return DefSubclassProc(control, message, wparam, lparam);
}

// The system's static control, which a described label passes its messages
// on to; the label's texts are kept in the window bytes after the static's.
struct StaticControl {
  // These defaults remain if the class cannot be looked up, so there is still a procedure to pass
  // messages to.
  WNDPROC procedure = DefWindowProcW;
  int extra_bytes = 0;
  WNDCLASSEXW window_class{};

  static const StaticControl& Get() {
    static const StaticControl found = Find();
    return found;
  }

 private:
  static StaticControl Find() {
    StaticControl found;
    found.window_class.cbSize = sizeof found.window_class;
    // A null instance looks among the classes the system defines.
    if (GetClassInfoExW(nullptr, L"STATIC", &found.window_class)) {
      found.procedure = found.window_class.lpfnWndProc;
      // Also the offset of the label's own pointer: the static keeps its data in the bytes before
      // it, and writing there would corrupt the control.
      found.extra_bytes = found.window_class.cbWndExtra;
    }
    return found;
  }
};

// Only for windows of the described label class, as others do not have these extra bytes. Windows
// zeroes them at creation, so the result is null until DescribeLabel has run.
Texts* TextsOf(HWND label) {
  return reinterpret_cast<Texts*>(GetWindowLongPtrW(label, StaticControl::Get().extra_bytes));
}

LRESULT CALLBACK DescribedLabelProcedure(HWND label, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_GETOBJECT:
      if (static_cast<LONG>(lparam) == OBJID_CLIENT)
        if (const Texts* texts = TextsOf(label))
          if (const LRESULT answer = Answer(label, wparam, *texts)) return answer;
      break;
    case WM_NCDESTROY:
      delete TextsOf(label);
      // Cleared after the delete, so that a message arriving later finds no texts instead of a
      // freed pointer.
      SetWindowLongPtrW(label, StaticControl::Get().extra_bytes, 0);
      break;
    default:
      break;
  }
  // Goes through CallWindowProcW because the procedure taken from a class may be a special handle
  // rather than an address that can be called directly.
  return CallWindowProcW(StaticControl::Get().procedure, label, message, wparam, lparam);
}

constexpr wchar_t kDescribedLabelClass[] = L"CoordcalcDescribedLabel";

ATOM RegisterDescribedLabel(HINSTANCE instance) {
  // Starts from a full copy of the static's class, so cursor, background and style carry over, and
  // changes just what must differ.
  WNDCLASSEXW window_class = StaticControl::Get().window_class;
  // Without this flag the class belongs to the given module instead of being visible to the whole
  // process.
  window_class.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
  window_class.lpfnWndProc = &DescribedLabelProcedure;
  // Room for one pointer after the static's own bytes: if those were 8 in a 64-bit process, the
  // pointer would sit at offset 8 and the total would be 16.
  window_class.cbWndExtra = StaticControl::Get().extra_bytes + static_cast<int>(sizeof(Texts*));
  window_class.hInstance = instance;
  window_class.lpszClassName = kDescribedLabelClass;
  return RegisterClassExW(&window_class);
}

}  // namespace

const wchar_t* DescribedLabelClass(HINSTANCE instance) {
  // Registered with the instance of the first call; those of later calls are ignored. If
  // registration fails, every call returns the plain static class, which DescribeLabel recognises
  // by its name.
  static const ATOM registered = RegisterDescribedLabel(instance);
  return registered != 0 ? kDescribedLabelClass : L"STATIC";
}

void DescribeLabel(HWND label, std::u16string description) {
  // A plain static (the class could not be registered) is described by a
  // subclass procedure instead.
  wchar_t class_name[std::size(kDescribedLabelClass)] = {};
  GetClassNameW(label, class_name, static_cast<int>(std::size(class_name)));
  if (std::wstring_view(class_name) != kDescribedLabelClass) {
    DescribeForScreenReaders(label, {}, std::move(description));
    return;
  }
  // The new texts are made before the old ones are deleted, so running out of memory leaves the
  // label with its earlier description. The name is left empty, which keeps the label's text as
  // its name.
  auto texts = std::make_unique<Texts>(Texts{{}, std::move(description)});
  // Null on the first call, where the delete does nothing; on later calls this frees the
  // description being replaced.
  delete TextsOf(label);
  // From here the window owns the texts, and WM_NCDESTROY deletes them.
  SetWindowLongPtrW(label, StaticControl::Get().extra_bytes, reinterpret_cast<LONG_PTR>(texts.release()));
}

// Call it directly before creating the control, with nothing else made under the parent in
// between. The handle is not kept, as the label is destroyed along with the parent.
void NameNextControl(HWND parent, std::u16string_view name) {
  const std::u16string terminated(name);
  CreateWindowExW(0, L"STATIC", Wide(terminated), WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                  reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

void DescribeForScreenReaders(HWND control, std::u16string name, std::u16string description) {
  auto texts = std::make_unique<Texts>(Texts{std::move(name), std::move(description)});
  // Ownership passes to the subclass only if it was installed; otherwise the texts are freed here
  // and the control goes on answering for itself. SetWindowSubclass works only on the thread that
  // owns the control.
  if (SetWindowSubclass(control, &Procedure, 0, reinterpret_cast<DWORD_PTR>(texts.get()))) texts.release();
}

}  // namespace win
