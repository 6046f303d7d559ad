#include "plataforma/processo.h"

#include "plataforma/erros.h"
#include "plataforma/largo_win.h"

#include <windows.h>

#include <atomic>
#include <cwctype>

namespace {

// O tratador do console roda noutra thread: a marca e o job atual são atômicos.
std::atomic<bool> interromper{false};
std::atomic<HANDLE> jobAtual{nullptr};

// Aspas pelas regras de CommandLineToArgvW, para que cada argumento chegue inteiro ao filho.
void AcrescentarArgumento(std::wstring& linha, const std::wstring& arg)
{
  if (!linha.empty())
    linha += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    linha += arg;
    return;
  }
  linha += L'"';
  for (std::size_t i = 0;; ++i) {
    std::size_t barras = 0;
    while (i < arg.size() && arg[i] == L'\\') {
      ++i;
      ++barras;
    }
    if (i == arg.size()) {
      linha.append(barras * 2, L'\\');
      break;
    }
    if (arg[i] == L'"') {
      linha.append(barras * 2 + 1, L'\\');
      linha += L'"';
    } else {
      linha.append(barras, L'\\');
      linha += arg[i];
    }
  }
  linha += L'"';
}

bool MesmoNome(const std::wstring& a, const wchar_t* b, std::size_t n)
{
  if (a.size() != n)
    return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::towupper(a[i]) != std::towupper(b[i]))
      return false;
  return true;
}

// Bloco de ambiente herdado com as variáveis extras no lugar das de mesmo nome.
std::wstring MontarAmbiente(const std::vector<VariavelAmbiente>& extra)
{
  std::vector<std::wstring> nomes;
  for (const auto& v : extra)
    nomes.push_back(Largo(v.nome));
  std::wstring bloco;
  LPWCH base = GetEnvironmentStringsW();
  for (const wchar_t* e = base; e && *e; e += wcslen(e) + 1) {
    // Variáveis ocultas como "=C:=C:\" começam por "=": o nome vai até o segundo "=".
    const wchar_t* igual = wcschr(e + 1, L'=');
    const std::size_t n = igual ? static_cast<std::size_t>(igual - e) : wcslen(e);
    bool substituida = false;
    for (const auto& nome : nomes)
      substituida = substituida || MesmoNome(nome, e, n);
    if (!substituida) {
      bloco += e;
      bloco += L'\0';
    }
  }
  if (base)
    FreeEnvironmentStringsW(base);
  for (const auto& v : extra) {
    bloco += Largo(v.nome + "=" + v.valor);
    bloco += L'\0';
  }
  bloco += L'\0';
  return bloco;
}

} // namespace

void PedirInterrupcao()
{
  interromper = true;
  // Terminar o job fecha o canal: a leitura acaba e a ação segue para arrumar os arquivos.
  if (HANDLE job = jobAtual.load())
    TerminateJobObject(job, 1);
}

bool InterrupcaoPedida()
{
  return interromper;
}

void LimparInterrupcao()
{
  interromper = false;
}

FimProcesso ExecutarProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                             const std::vector<VariavelAmbiente>& ambienteExtra, const AoLerBloco& aoLer,
                             int /*mascaraCriacao*/)
{
  const std::string contexto = "Não foi possível iniciar \"" + programa + "\"";
  VerificarInterrupcao();
  SECURITY_ATTRIBUTES sa{};
  sa.nLength = sizeof sa;
  sa.bInheritHandle = TRUE;
  HANDLE leitura = nullptr;
  HANDLE escrita = nullptr;
  if (!CreatePipe(&leitura, &escrita, &sa, 0))
    LevantarUltimoErro(contexto);
  // Só o lado de escrita vai para o filho.
  SetHandleInformation(leitura, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  // Entrada vazia, como /dev/null no Linux: uma ferramenta que pergunte algo recebe fim de arquivo
  // em vez de esperar para sempre.
  HANDLE nulo =
      CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
  si.hStdInput = nulo;
  si.hStdOutput = escrita;
  si.hStdError = escrita;

  std::wstring linha;
  AcrescentarArgumento(linha, Largo(programa));
  for (const auto& a : argumentos)
    AcrescentarArgumento(linha, Largo(a));
  std::wstring ambiente = MontarAmbiente(ambienteExtra);

  // Um job com o filho e o que ele iniciar: uma interrupção para todos de uma vez, e nada fica
  // rodando se este processo morrer.
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
    limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limites, sizeof limites);
  }

  PROCESS_INFORMATION pi{};
  const BOOL criado = CreateProcessW(nullptr, linha.data(), nullptr, nullptr, TRUE,
                                     NORMAL_PRIORITY_CLASS | CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED,
                                     ambiente.data(), nullptr, &si, &pi);
  const DWORD erroCriar = GetLastError();
  CloseHandle(escrita);
  if (nulo != INVALID_HANDLE_VALUE)
    CloseHandle(nulo);
  if (!criado) {
    CloseHandle(leitura);
    if (job)
      CloseHandle(job);
    throw ErroIniciarProcesso(static_cast<int32_t>(erroCriar), contexto);
  }
  if (job && AssignProcessToJobObject(job, pi.hProcess))
    jobAtual = job;
  ResumeThread(pi.hThread);
  // Uma interrupção pedida antes de o job ser registrado também o alcança.
  if (interromper && job)
    TerminateJobObject(job, 1);

  char bloco[kTamanhoBloco];
  std::exception_ptr falha;
  for (;;) {
    DWORD lidos = 0;
    if (!ReadFile(leitura, bloco, sizeof bloco, &lidos, nullptr) || lidos == 0)
      break;
    if (aoLer && !falha) {
      try {
        aoLer(bloco, lidos);
      } catch (...) {
        falha = std::current_exception();
      }
    }
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD codigo = 0;
  GetExitCodeProcess(pi.hProcess, &codigo);
  jobAtual = nullptr;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  CloseHandle(leitura);
  if (job)
    CloseHandle(job);
  if (falha)
    std::rethrow_exception(falha);
  VerificarInterrupcao();
  FimProcesso fim;
  fim.codigo = static_cast<int>(codigo);
  return fim;
}

bool LerVariavelAmbiente(const std::string& nome, std::string& valor)
{
  const std::wstring n = Largo(nome);
  const DWORD tamanho = GetEnvironmentVariableW(n.c_str(), nullptr, 0);
  // Uma variável vazia pede 1 (só o terminador); 0 é ausente.
  if (tamanho == 0)
    return false;
  std::wstring v(tamanho, L'\0');
  const DWORD lidos = GetEnvironmentVariableW(n.c_str(), v.data(), tamanho);
  v.resize(lidos);
  valor = DeLargo(v);
  return true;
}
