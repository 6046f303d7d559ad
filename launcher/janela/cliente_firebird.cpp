#include "launcher/janela/cliente_firebird.h"

#include <ibase.h>

namespace {

using FnAttach = ISC_STATUS (*)(ISC_STATUS*, short, const ISC_SCHAR*, isc_db_handle*, short,
                                const ISC_SCHAR*);
using FnDetach = ISC_STATUS (*)(ISC_STATUS*, isc_db_handle*);
using FnInterpretar = ISC_LONG (*)(ISC_SCHAR*, unsigned int, const ISC_STATUS**);

// Um item do DPB na forma da versão 1: código, tamanho num byte, valor.
bool Acrescentar(QByteArray& dpb, char codigo, const QByteArray& valor)
{
  if (valor.size() > 255)
    return false;
  dpb.append(codigo);
  dpb.append(static_cast<char>(valor.size()));
  dpb.append(valor);
  return true;
}

} // namespace

ClienteFirebird::ClienteFirebird(const QString& biblioteca)
    : biblioteca_(biblioteca)
{
  if (!biblioteca_.load()) {
    erroCarga_ = biblioteca_.errorString();
    return;
  }
  attach_ = biblioteca_.resolve("isc_attach_database");
  detach_ = biblioteca_.resolve("isc_detach_database");
  interpretar_ = biblioteca_.resolve("fb_interpret");
  if (!Carregado())
    erroCarga_ = biblioteca_.errorString();
}

// A biblioteca fica carregada: o driver QIBASE a usa durante toda a execução.
ClienteFirebird::~ClienteFirebird() = default;

QString ClienteFirebird::Sondar(const QByteArray& local, const QByteArray& usuario, const QByteArray& senha,
                                int segundos)
{
  if (!Carregado())
    return erroCarga_;
  QByteArray dpb(1, static_cast<char>(isc_dpb_version1));
  if (!Acrescentar(dpb, isc_dpb_user_name, usuario) || !Acrescentar(dpb, isc_dpb_password, senha))
    return QStringLiteral("Usuário ou senha com mais de 255 bytes.");
  Acrescentar(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
  Acrescentar(dpb, isc_dpb_config, "ConnectionTimeout=" + QByteArray::number(segundos));

  ISC_STATUS_ARRAY status{};
  isc_db_handle banco = 0;
  reinterpret_cast<FnAttach>(attach_)(status, 0, local.constData(), &banco, static_cast<short>(dpb.size()),
                                      dpb.constData());
  if (status[0] == 1 && status[1] != 0) {
    QStringList linhas;
    const ISC_STATUS* vetor = status;
    char texto[1024];
    while (reinterpret_cast<FnInterpretar>(interpretar_)(texto, sizeof texto, &vetor))
      linhas << QString::fromUtf8(texto);
    return linhas.join(QLatin1Char('\n'));
  }
  ISC_STATUS_ARRAY saida{};
  reinterpret_cast<FnDetach>(detach_)(saida, &banco);
  return {};
}
