#pragma once
// O que uma ação fez nos arquivos perto do banco, para desfazer quando ela não chega ao fim
// (interrupção, erro): os arquivos que ela criou são apagados e os que ela afastou voltam aos seus
// nomes. Nada do que o operador tinha é apagado.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class DiarioArquivos
{
public:
  // relatar recebe cada linha que o memo deve mostrar (para onde foi ou de onde voltou cada arquivo).
  explicit DiarioArquivos(std::function<void(const std::string&)> relatar);
  // Desfaz o que não foi confirmado; nunca levanta erro.
  ~DiarioArquivos();
  DiarioArquivos(const DiarioArquivos&) = delete;
  DiarioArquivos& operator=(const DiarioArquivos&) = delete;

  // Um arquivo de uma execução anterior sai do caminho para o seu nome livre e o memo diz para
  // onde; false (com o motivo em UltimoErro) quando não pôde sair.
  bool Afastar(const std::string& arquivo);
  // Move de origem para destino, sem nunca sobrescrever, anotado para desfazer.
  bool Mover(const std::string& origem, const std::string& destino);
  // Um arquivo que esta execução vai criar: apagado se a ação não chegar ao fim.
  void Criado(const std::string& arquivo);
  // Um temporário que uma execução que caiu deixou: apagado, e o memo diz.
  void ApagarSobra(const std::string& temporario);
  // A ação chegou ao fim (com sucesso ou com a falha já relatada): o que foi feito fica.
  void Confirmar();

private:
  void Desfazer();

  std::function<void(const std::string&)> relatar_;
  std::vector<std::pair<std::string, std::string>> movidos_; // origem, destino
  std::vector<std::string> criados_;
  bool confirmado_ = false;
};

// O nome que uma restauração usa enquanto não termina: diz que está incompleto. Só quando o gbak
// termina bem ele toma o nome final.
std::string NomeIncompleto(const std::string& destinoFinal);
