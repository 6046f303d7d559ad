// Execomando: o lançador do executor de comandos SQL.
#include "comum/janela/dialogos.h"
#include "comum/janela/traducao.h"
#include "launcher/argumentos.h"
#include "launcher/execucao_script.h"
#include "launcher/janela/pacotes_executor.h"
#include "launcher/sequencia.h"
#include "plataforma/pastas.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
  std::vector<std::string> argumentos;
  for (int i = 1; i < argc; ++i)
    argumentos.push_back(argv[i]);
  // Um script automático não mostra janela: roda num servidor sem tela, com a plataforma sem tela do Qt
  // escolhida antes de a aplicação nascer, e o erro padrão só com o que o script diz (os avisos do próprio
  // Qt sobre a tela ficam de fora).
  if (TemChave(argumentos, kChaveAutomatico) && TemChave(argumentos, kChaveScript)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
      if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        std::cerr << texto.toStdString() << std::endl;
    });
  }
  QApplication app(argc, argv);
  CarregarTraducoesQt(app);
  argumentos.clear();
  for (const QString& a : QCoreApplication::arguments().mid(1))
    argumentos.push_back(a.toStdString());
  try {
    PacotesExecutorQt pacotes(argumentos, PastaDaConfiguracao(), PastaDeTrabalho(), std::cout, std::cerr);
    return ExecutarExecomando(pacotes);
  } catch (const std::exception& e) {
    // O relato de um erro que nenhuma etapa tratou: na tela, se há alguém diante dela.
    std::cerr << e.what() << std::endl;
    if (!TemChave(argumentos, kChaveAutomatico))
      Dialogos::Mensagem(nullptr, QString::fromStdString(e.what()), Icone::Erro);
    return 1;
  }
}
